#include "tests/support/Screenshots.h"

#include <gtest/gtest.h>

void saveSnapshot (juce::Component& component, const juce::String& fileName)
{
    const auto image = component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
    const auto folder = juce::File (VEXMOOR_SCREENSHOT_FOLDER);
    ASSERT_TRUE (folder.createDirectory());

    const auto file = folder.getChildFile (fileName);
    file.deleteFile();
    juce::FileOutputStream stream (file);
    ASSERT_TRUE (stream.openedOk());
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, stream));
}
