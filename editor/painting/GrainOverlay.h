#pragma once

#include <juce_graphics/juce_graphics.h>

// Lays the grain texture over the editor, stretched to the editor's size. The stretched copy
// is made once per size, so each repaint only blends the pixels under its clip. Message thread only.
class GrainOverlay final
{
public:
    void draw (juce::Graphics& g, const juce::Image& texture, juce::Rectangle<int> editorBounds);

private:
    juce::Image stretched;
};
