#pragma once

#include <juce_core/juce_core.h>

// A mailto: link whose subject and body survive any text: both are percent-encoded, so line
// ends, "&", "#", "?" and "%" in them reach the mail program as written.
juce::URL createSupportMailUrl (const juce::String& address, const juce::String& subject, const juce::String& body);
