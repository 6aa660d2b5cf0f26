#pragma once

#include <juce_core/juce_core.h>

namespace qf
{
// The first child element whose tag equals the given one with letter case ignored.
const juce::XmlElement* findChildIgnoringCase (const juce::XmlElement& parent, juce::StringRef tagName);
} // namespace qf
