#include "editor/painting/GrainOverlay.h"
#include "editor/painting/GrainTexture.h"
#include "tests/painting/EditorPaintingFixture.h"

#include <gtest/gtest.h>

namespace
{
int countDiffering (const juce::Image& a, const juce::Image& b)
{
    int differing = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

    return differing;
}

juce::Image makeNoisyPicture (int width, int height)
{
    juce::Image picture (juce::Image::RGB, width, height, false, juce::SoftwareImageType());
    juce::Random random (7);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt()).withAlpha (1.0f));

    return picture;
}

// The picture with the grain in one pass, and the grain laid over the rest after.
juce::Image drawInOnePass (const juce::Image& texture, juce::Rectangle<int> editor, const juce::Image& picture,
                           juce::Rectangle<int> area)
{
    juce::Image canvas (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (canvas);
    GrainOverlay overlay;
    const auto grained = overlay.drawWithGrain (g, texture, editor, picture, area);
    EXPECT_FALSE (grained.isEmpty());
    {
        const juce::Graphics::ScopedSaveState state (g);
        g.excludeClipRegion (grained);
        g.drawImageAt (picture, 0, 0);
    }
    overlay.draw (g, texture, editor, grained);
    return canvas;
}

juce::Image drawInTwoPasses (const juce::Image& texture, juce::Rectangle<int> editor, const juce::Image& picture)
{
    juce::Image canvas (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (canvas);
    GrainOverlay overlay;
    g.drawImageAt (picture, 0, 0);
    overlay.draw (g, texture, editor, {});
    return canvas;
}
} // namespace

// At the texture's own size its opacity is one value; stretched, it varies from pixel to pixel.
TEST (GrainOverlay, GrainInTheSamePassAsThePictureGivesTheRenderersPixels)
{
    const auto texture = GrainTexture::create();

    for (const auto size : { juce::Point<int> (900, 300), juce::Point<int> (1000, 333), juce::Point<int> (1800, 600) })
    {
        SCOPED_TRACE (size.toString());
        const juce::Rectangle<int> editor (size.x, size.y);
        const auto picture = makeNoisyPicture (size.x, size.y / 2);

        const juce::Rectangle<int> area (3, 10, size.x - 10, size.y / 2 + 20); // partly below the picture

        const auto grained = drawInOnePass (texture, editor, picture, area);
        EXPECT_EQ (countDiffering (grained, drawInTwoPasses (texture, editor, picture)), 0);
    }
}

using EditorGrain = EditorPainting;

// Where the grain goes on with the history's copy nothing else is drawn: the editor shows the
// same pixels as with the grain laid over everything after.
TEST_F (EditorGrain, HistoryTakingItsGrainInItsCopyChangesNoPixel)
{
    playAudio (5.0);

    for (const int width : { 900, 1000, 1800 })
    {
        SCOPED_TRACE (width);
        openEditor (width);
        editor->advanceFrame();

        const auto inOnePass = snapshot();
        editor->setGrainDrawnWithHistory (false);
        EXPECT_EQ (countDiffering (inOnePass, snapshot()), 0);
    }
}
