#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The node types of the preset tree; a node's type number is its position in
// presetNodeTypeNames.
enum PresetNodeType
{
    rootNodeType,
    folderNodeType,
    presetNodeType,
    sampleNodeType,
    favoritesNodeType
};

// "Root", "Folder", "Preset", "Sample", "Favorites", in type-number order.
extern const juce::StringArray presetNodeTypeNames;

namespace presetNodeProperties
{
extern const juce::Identifier name;
extern const juce::Identifier path;
extern const juce::Identifier index;
} // namespace presetNodeProperties

// A tree node with "name", "path" and "index" set in that order.
juce::ValueTree makePresetNode (const juce::String& name, const juce::String& path, int typeNumber, int index);

// The "Favorites" node, which carries no "index".
juce::ValueTree makeFavoritesNode();

struct PresetInfo
{
    juce::String name;
    int typeNumber = presetNodeType;
};

// Display name and kind of a preset from its file's root element: "presetName" wins over
// "PresetName"; a "Sample" attribute, whatever its value, makes it a sample.
PresetInfo parsePresetInfo (const juce::XmlElement& root);
