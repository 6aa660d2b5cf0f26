/*
 * Builds the ValueTree nodes of the preset tree, with each node's type name taken from
 * presetNodeTypeNames by its PresetNodeType number, and reads a preset file's root element into a
 * display name and a node type.
 */
#include "presets/library/PresetNode.h"

const juce::StringArray presetNodeTypeNames { "Root", "Folder", "Preset", "Sample", "Favorites" };

namespace presetNodeProperties
{
const juce::Identifier name ("name");
const juce::Identifier path ("path");
const juce::Identifier index ("index");
} // namespace presetNodeProperties

juce::ValueTree makePresetNode (const juce::String& name, const juce::String& path, int typeNumber, int index)
{
    // The check runs only in debug builds, so callers must pass one of the PresetNodeType values.
    jassert (juce::isPositiveAndBelow (typeNumber, presetNodeTypeNames.size()));

    juce::ValueTree node (presetNodeTypeNames[typeNumber]);
    node.setProperty (presetNodeProperties::name, name, nullptr);
    node.setProperty (presetNodeProperties::path, path, nullptr);
    node.setProperty (presetNodeProperties::index, index, nullptr);
    return node;
}

juce::ValueTree makeFavoritesNode()
{
    juce::ValueTree node (presetNodeTypeNames[favoritesNodeType]);
    node.setProperty (presetNodeProperties::name, "Favorites", nullptr);
    node.setProperty (presetNodeProperties::path, juce::String(), nullptr);
    return node;
}

PresetInfo parsePresetInfo (const juce::XmlElement& root)
{
    PresetInfo info;
    // Only the presence of "presetName" is tested, so a root with an empty "presetName" gets an
    // empty name even when "PresetName" is set.
    info.name =
        root.hasAttribute ("presetName") ? root.getStringAttribute ("presetName") : root.getStringAttribute ("PresetName");
    info.typeNumber = root.hasAttribute ("Sample") ? sampleNodeType : presetNodeType;
    return info;
}
