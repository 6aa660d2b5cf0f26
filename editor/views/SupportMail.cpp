/*
 * Builds the support mailto: URL, with the subject and body added as URL parameters on the
 * address.
 */
#include "editor/views/SupportMail.h"

juce::URL createSupportMailUrl (const juce::String& address, const juce::String& subject, const juce::String& body)
{
    return juce::URL ("mailto:" + address).withParameter ("subject", subject).withParameter ("body", body);
}
