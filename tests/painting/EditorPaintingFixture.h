#pragma once

#include "editor/VexmoorAudioProcessorEditor.h"
#include "engine/processor/VexmoorAudioProcessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

// A processor with its editor open at a chosen width, audio to drive the meters and
// histories, and pictures of what the editor paints.
class EditorPainting : public testing::Test
{
protected:
    EditorPainting();
    ~EditorPainting() override;

    VexmoorAudioProcessorEditor& openEditor (int width);

    // Runs seconds of a loud music-like signal through the processor, as a host would.
    void playAudio (double seconds);

    // What the editor and its children paint, as the window would show it.
    juce::Image snapshot() const;

    // One frame of the editor's timer (the meters take a smoothing step), then its picture.
    juce::Image frame();

    VexmoorAudioProcessor processor;
    std::unique_ptr<VexmoorAudioProcessorEditor> editor;

private:
    int64_t playedSamples = 0;
};

// The grain texture changes each pixel by at most this much in every channel.
constexpr int grainTolerance = 12;

bool isNear (juce::Colour actual, juce::Colour expected, int tolerance = grainTolerance);

// Mean absolute channel difference between an area of the picture and a picture of that size.
double meanDifference (const juce::Image& picture, juce::Rectangle<int> area, const juce::Image& expected);
