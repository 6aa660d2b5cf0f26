#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The preset browser's drawings; every call parses a fresh copy for its owner.
namespace PresetBrowserIcons
{
std::unique_ptr<juce::Drawable> createCopyIcon();
std::unique_ptr<juce::Drawable> createPasteIcon();
std::unique_ptr<juce::Drawable> createFolderIcon();

// The large gold star of the "Favorites" row.
std::unique_ptr<juce::Drawable> createFavoritesIcon();

// The small star beside a preset: filled for a favourite, outlined otherwise.
std::unique_ptr<juce::Drawable> createStarFilledIcon();
std::unique_ptr<juce::Drawable> createStarOutlineIcon();
} // namespace PresetBrowserIcons
