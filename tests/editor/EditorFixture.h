#pragma once

#include "editor/VexmoorAudioProcessorEditor.h"
#include "engine/processor/VexmoorAudioProcessor.h"

#include <gtest/gtest.h>

// A processor and its editor opened at a stored width, as the format layer opens it.
class EditorFixture : public testing::Test
{
public:
    // The editor's child with this component ID, else with this name.
    static juce::Component* child (juce::Component& editor, const juce::String& idOrName);

protected:
    std::unique_ptr<VexmoorAudioProcessorEditor> open (int storedWidth);

    // A left click on the editor's own surface.
    static void clickAt (VexmoorAudioProcessorEditor& editor, juce::Point<float> position);

    VexmoorAudioProcessor processor;
};
