/*
 * Builds the browser's icons as JUCE Drawables. Copy, paste and folder come from SVG data embedded
 * in the binary. The three stars come from SVG text assembled here around fixed path data, with
 * one paint each.
 */
#include "presets/browser/PresetBrowserIcons.h"

#include <BinaryData.h>

namespace PresetBrowserIcons
{
namespace
{
const char* const largeStarPath = "M10,1.5l2.4,5.1l5.6,0.8l-4,4l1,5.6L10,14.6l-5,2.4l1-5.6l-4-4l5.6-0.8L10,1.5z";
const char* const smallStarPath = "M6,0.9l1.4,3.1l3.4,0.5l-2.4,2.4l0.6,3.4L6,8.8l-3,1.4l0.6-3.4L1.2,4.5l3.4-0.5L6,0.9z";

std::unique_ptr<juce::Drawable> parse (const void* data, size_t size) { return juce::Drawable::createFromImageData (data, size); }

// A one-path SVG document of the given square size; the path's paint attributes follow.
std::unique_ptr<juce::Drawable> makeStar (int size, const char* path, const juce::String& paint)
{
    // The viewBox is size by size; for example, makeStar (12, ...) gives "0 0 12 12", matching the
    // 12-unit path.
    const auto text = juce::String ("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 ") + juce::String (size) + " " +
                      juce::String (size) + "\"><path d=\"" + path + "\" " + paint + "/></svg>";
    // createFromImageData returns null when the data cannot be parsed.
    return parse (text.toRawUTF8(), text.getNumBytesAsUTF8());
}
} // namespace

std::unique_ptr<juce::Drawable> createCopyIcon() { return parse (BinaryData::copy_svg, BinaryData::copy_svgSize); }
std::unique_ptr<juce::Drawable> createPasteIcon() { return parse (BinaryData::paste_svg, BinaryData::paste_svgSize); }
std::unique_ptr<juce::Drawable> createFolderIcon() { return parse (BinaryData::folder_svg, BinaryData::folder_svgSize); }

// The favourites icon uses the 20-unit path. The two 12-unit stars differ only in paint: a gold
// fill, or a thin gold outline with no fill.
std::unique_ptr<juce::Drawable> createFavoritesIcon() { return makeStar (20, largeStarPath, "fill=\"#FFD700\" stroke=\"none\""); }
std::unique_ptr<juce::Drawable> createStarFilledIcon()
{
    return makeStar (12, smallStarPath, "fill=\"#FFD700\" stroke=\"none\"");
}

std::unique_ptr<juce::Drawable> createStarOutlineIcon()
{
    return makeStar (12, smallStarPath, "fill=\"none\" stroke=\"#FFD700\" stroke-width=\"0.75\"");
}
} // namespace PresetBrowserIcons
