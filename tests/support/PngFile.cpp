/*
 * Writes a PNG, deleting any old file first because a JUCE FileOutputStream appends to an existing
 * file.
 */
#include "tests/support/PngFile.h"

bool writePngFile (const juce::Image& image, const juce::File& file)
{
    if (! file.getParentDirectory().createDirectory() || (file.exists() && ! file.deleteFile()))
        return false;

    juce::FileOutputStream stream (file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
}
