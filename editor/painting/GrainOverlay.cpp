#include "editor/painting/GrainOverlay.h"

void GrainOverlay::draw (juce::Graphics& g, const juce::Image& texture, juce::Rectangle<int> editorBounds)
{
    if (! texture.isValid() || editorBounds.isEmpty() || ! g.clipRegionIntersects (editorBounds))
        return;

    if (stretched.getBounds() != editorBounds.withZeroOrigin())
        stretched = texture.rescaled (editorBounds.getWidth(), editorBounds.getHeight(), juce::Graphics::mediumResamplingQuality);

    juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (1.0f);
    g.drawImageAt (stretched, editorBounds.getX(), editorBounds.getY());
}
