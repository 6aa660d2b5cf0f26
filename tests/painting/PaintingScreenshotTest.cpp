#include "engine/editorlink/AccentColours.h"
#include "presets/browser/qf_PresetManager.h"
#include "tests/painting/EditorPaintingFixture.h"
#include "tests/support/ProcessorHarness.h"
#include "tests/support/Screenshots.h"

namespace
{
using PaintingScreenshot = EditorPainting;

// Pictures for a person to look at, with audio running so the meters and the history move;
// they prove nothing until someone has.
TEST_F (PaintingScreenshot, DrawsTheEditorWithAudioRunningAtFourSizes)
{
    playAudio (5.0);

    // 1000 is not a multiple of the history's 300 points: its history is scaled once per frame.
    for (const int width : { 600, 900, 1000, 1800 })
    {
        openEditor (width);

        // As the timer would: a frame every 33 ms of audio.
        for (int count = 0; count < 15; ++count)
        {
            playAudio (0.033);
            frame();
        }

        ASSERT_EQ (editor->getWidth(), width);
        saveSnapshot (*editor, "painting-audio-" + juce::String (width) + "x" + juce::String (width / 3) + ".png");
    }
}

// The README's picture (scripts/make-readme-picture.sh copies it to docs/): the first
// factory preset with music running.
TEST_F (PaintingScreenshot, DrawsTheReadmePicture)
{
    processor.setCurrentProgram (0);
    ASSERT_EQ (processor.getCurrentPresetName(), "01 Fully Funked");

    openEditor (900);
    for (int count = 0; count < 150; ++count)
    {
        playAudio (0.033);
        frame();
    }

    saveSnapshot (*editor, "readme-editor-900x300.png");
}

TEST_F (PaintingScreenshot, DrawsLitButtonsAFavouriteAndThePlainSchemeWithoutGlow)
{
    playAudio (5.0);
    ProcessorHarness::setParameter (processor, "Sidechain Ext", 1.0f);
    ProcessorHarness::setParameter (processor, "Sidechain Listen", 1.0f);
    ProcessorHarness::setParameter (processor, "Bypass", 1.0f);
    ProcessorHarness::setParameter (processor, "Low Threshold", -12.0f);
    ProcessorHarness::setParameter (processor, "High Threshold", -54.0f);

    processor.glowRenderer = false;
    applyAccentColours (false);
    auto& window = openEditor (900);

    auto& browser = window.getPresetManager();
    if (! browser.isFavorite (browser.getCurrentPresetPath()))
        browser.toggleFavorite (browser.getCurrentPresetPath());

    for (int count = 0; count < 15; ++count)
    {
        playAudio (0.033);
        frame();
    }

    saveSnapshot (window, "painting-audio-900x300-lit-plain-noglow.png");
}
} // namespace
