#include "engine/AccentColours.h"
#include "presets/qf_PresetManager.h"
#include "tests/painting/EditorPaintingFixture.h"
#include "tests/support/ProcessorHarness.h"

namespace
{
using EditorScreenshot = EditorPainting;

// Pictures for a person to look at, with audio running so the meters and the history move;
// they prove nothing until someone has.
TEST_F (EditorScreenshot, DrawsTheEditorWithAudioRunningAtThreeSizes)
{
    playAudio (5.0);

    for (const int width : { 600, 900, 1800 })
    {
        openEditor (width);

        // As the timer would: a frame every 33 ms of audio.
        for (int frame = 0; frame < 15; ++frame)
        {
            playAudio (0.033);
            snapshot();
        }

        const auto picture = snapshot();
        ASSERT_EQ (picture.getWidth(), width);
        save (picture, "editor-" + juce::String (width) + "x" + juce::String (width / 3) + ".png");
    }
}

TEST_F (EditorScreenshot, DrawsLitButtonsAFavouriteAndThePlainSchemeWithoutGlow)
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

    for (int frame = 0; frame < 15; ++frame)
    {
        playAudio (0.033);
        snapshot();
    }

    save (snapshot(), "editor-900x300-lit-plain-noglow.png");
}
} // namespace
