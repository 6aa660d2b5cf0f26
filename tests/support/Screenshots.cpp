/*
 * Writes images as PNG files; the snapshot helper grabs a whole component at scale 1 into the
 * screenshot folder and fails its test when the write fails.
 */
#include "tests/support/Screenshots.h"

#include <gtest/gtest.h>

bool writePngFile (const juce::Image& image, const juce::File& file)
{
    // JUCE's FileOutputStream appends to an existing file, so an older picture is deleted before
    // the stream opens.
    if (! file.getParentDirectory().createDirectory() || (file.exists() && ! file.deleteFile()))
        return false;

    juce::FileOutputStream stream (file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
}

void saveSnapshot (juce::Component& component, const juce::String& fileName)
{
    const auto image = component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
    ASSERT_TRUE (writePngFile (image, juce::File (VEXMOOR_SCREENSHOT_FOLDER).getChildFile (fileName)));
}
