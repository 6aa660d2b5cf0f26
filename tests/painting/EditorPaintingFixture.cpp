/*
 * Shared setup for the painting tests: one processor whose editor can be rebuilt at any width, and
 * a music-like signal that continues across calls in fixed blocks. The editor is pictured either
 * directly or after one timer frame. Two free helpers compare colours and image areas channel by
 * channel.
 */
#include "tests/painting/EditorPaintingFixture.h"

#include "engine/editorlink/AccentColours.h"
#include "tests/support/ProcessorHarness.h"
#include "tests/support/TestSignals.h"

#include <cstdlib>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
} // namespace

EditorPainting::EditorPainting()
{
    // Every editor rewrites the settings file, which the next processor in this process reads.
    processor.animationPlayer = true;
    processor.glowRenderer = true;
    // The destructor applies the same scheme again, so a test that switched schemes does not hand
    // its choice on.
    applyAccentColours (true);
}

EditorPainting::~EditorPainting()
{
    // The editor goes before the scheme is reapplied, since it paints with those colours.
    editor.reset();
    applyAccentColours (true);
}

VexmoorAudioProcessorEditor& EditorPainting::openEditor (int width)
{
    // The old editor is destroyed before uiWidth changes, and the new one is built at that width.
    editor.reset();
    processor.uiWidth = width;
    editor = std::make_unique<VexmoorAudioProcessorEditor> (processor, processor.parameters);
    return *editor;
}

void EditorPainting::playAudio (double seconds)
{
    // Prepared only before the first block; later calls continue the same run.
    if (playedSamples == 0)
    {
        EXPECT_TRUE (ProcessorHarness::prepare (processor, sampleRate, blockSize));
    }

    auto buffer = ProcessorHarness::makeBuffer (processor, blockSize);

    // 5.5 seconds at 48000 Hz is 264000 samples; blocks start at 0, 512 and so on while below
    // that, so 516 blocks run and the last one passes the target by 192 samples.
    for (int64_t played = 0; played < static_cast<int64_t> (seconds * sampleRate); played += blockSize)
    {
        // playedSamples is the signal's running position, so consecutive calls continue one signal
        // instead of restarting it.
        TestSignals::fillMusicLike (buffer, 0, 2, playedSamples, sampleRate, 0.9f);
        ProcessorHarness::process (processor, buffer);
        playedSamples += blockSize;
    }
}

juce::Image EditorPainting::snapshot() const { return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f); }

juce::Image EditorPainting::frame()
{
    editor->advanceFrame();
    return snapshot();
}

bool isNear (juce::Colour actual, juce::Colour expected, int tolerance)
{
    // Alpha is not compared; each of red, green and blue may differ by up to tolerance.
    return std::abs (actual.getRed() - expected.getRed()) <= tolerance &&
           std::abs (actual.getGreen() - expected.getGreen()) <= tolerance &&
           std::abs (actual.getBlue() - expected.getBlue()) <= tolerance;
}

double meanDifference (const juce::Image& picture, juce::Rectangle<int> area, const juce::Image& expected)
{
    double sum = 0.0;

    for (int y = 0; y < area.getHeight(); ++y)
    {
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const auto a = picture.getPixelAt (area.getX() + x, area.getY() + y);
            const auto b = expected.getPixelAt (x, y);
            sum += std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) +
                   std::abs (a.getBlue() - b.getBlue());
        }
    }

    // Sums of red, green and blue differences are divided by three per pixel: a 10 by 5 area
    // averages over 150 values.
    return sum / (3.0 * area.getWidth() * area.getHeight());
}
