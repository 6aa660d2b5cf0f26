#pragma once

#include <juce_graphics/juce_graphics.h>

// Lays the grain texture over the editor, stretched to the editor's size. The stretched copy
// is made once per size, so each repaint only blends the pixels under its clip. An opaque
// picture drawn pixel for pixel can take its grain in the same pass (drawWithGrain); the
// grain is then left out there when it is laid over the rest. Message thread only.
class GrainOverlay final
{
public:
    // Blends the grain over the editor, leaving out what drawWithGrain already covered.
    void draw (juce::Graphics& g, const juce::Image& texture, juce::Rectangle<int> editorBounds,
               juce::Rectangle<int> grainedAlready);

    // Draws the part of an opaque RGB picture that lies in area (editor pixels, the picture at
    // the editor's origin, no scaling) with the grain already over it: the same pixels as the
    // picture drawn and then the grain. Gives the part it drew.
    // One rectangle each way keeps the clip simple, which the renderer's image copies need.
    juce::Rectangle<int> drawWithGrain (juce::Graphics& g, const juce::Image& texture, juce::Rectangle<int> editorBounds,
                                        const juce::Image& picture, juce::Rectangle<int> area);

private:
    void stretch (const juce::Image& texture, juce::Rectangle<int> editorBounds);

    juce::Image stretched;
    // The stretched grain's premultiplied channels, and its alpha in every channel, laid out
    // as RGB pixels like the pictures they go over.
    juce::Image grainChannels, grainAlphas;
    juce::Image composed;
};
