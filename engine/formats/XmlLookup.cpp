/*
 * Finds a child element by tag with letter case ignored, or null when none matches.
 */
#include "engine/formats/XmlLookup.h"

namespace qf
{
const juce::XmlElement* findChildIgnoringCase (const juce::XmlElement& parent, juce::StringRef tagName)
{
    for (const auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (tagName))
            return child;

    return nullptr;
}
} // namespace qf
