#pragma once

#include <juce_graphics/juce_graphics.h>

// Where everything of the editor window goes at a given size, in a unit of one hundredth of
// the width. Component bounds truncate each coordinate computed in float, except the about
// button, which rounds (halves to even); float rectangles keep their values.
struct EditorLayout
{
    static constexpr int minimumWidth = 600;
    static constexpr int minimumHeight = 200;
    static constexpr int maximumWidth = 1800;
    static constexpr int maximumHeight = 600;
    static constexpr double aspectRatio = 3.0;

    // The window's first size from the stored width: limited to the size range, a third as high.
    static juce::Rectangle<int> openingBounds (int storedWidth) noexcept;

    // Within the limits, and as high as a third of the width rounded either way.
    static bool isAllowedSize (int width, int height) noexcept;

    // The size to take when handed this one: itself when allowed, else the largest allowed size
    // that fits within it (the answer a VST3 host gets when it asks first), or the smallest
    // allowed size for anything smaller.
    static juce::Rectangle<int> nearestAllowedBounds (int width, int height) noexcept;

    static EditorLayout compute (int width, int height) noexcept;

    float unit = 0.0f;

    juce::Rectangle<int> presetManager;
    juce::Rectangle<int> aboutButton;
    juce::Rectangle<int> favoriteButton;
    juce::Rectangle<int> bypassButton;
    juce::Rectangle<int> settingsButton;

    juce::Rectangle<int> inputKnob, depthKnob, timeKnob;
    juce::Rectangle<int> lowKnob, midKnob, highKnob;
    juce::Rectangle<int> downKnob, upKnob, outputKnob;

    juce::Rectangle<int> lowThresholdSlider, midThresholdSlider, highThresholdSlider;

    juce::Rectangle<int> extButton;
    juce::Rectangle<int> listenButton;
    juce::Rectangle<int> resizer;

    juce::Rectangle<float> presetBar;
    juce::Rectangle<float> prevArrow;
    juce::Rectangle<float> nextArrow;
    juce::Rectangle<float> meterBlock;

    juce::Rectangle<int> historyRepaintArea;
    juce::Rectangle<int> meterRepaintArea;

    float gainsLabelX = 0.0f;
    float gainsLabelWidth = 0.0f;
    float strengthLabelX = 0.0f;
    float strengthLabelWidth = 0.0f;
};
