#include "tests/host/LoadedPlugin.h"
#include "tests/support/AudioThread.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/XErrors.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <atomic>
#include <thread>

namespace
{
// Counts the gestures the plug-in's controls start on a hosted parameter.
// Called on the message thread, where the plug-in's editor reports its edits.
struct GestureCounter final : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool starting) override { (starting ? begun : ended)++; }

    std::atomic<int> begun { 0 };
    std::atomic<int> ended { 0 };
};

// Noise in blocks with short pauses, as a host's audio thread delivers it.
AudioThread makeAudioThread (juce::AudioPluginInstance& instance)
{
    return AudioThread (
        [&instance, buffer = juce::AudioBuffer<float> (2, 256), random = juce::Random (1)]() mutable
        {
            juce::MidiBuffer midi;
            for (int channel = 0; channel < 2; ++channel)
                for (int sample = 0; sample < buffer.getNumSamples(); ++sample)
                    buffer.setSample (channel, sample, random.nextFloat() * 0.5f - 0.25f);

            instance.processBlock (buffer, midi);
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
            return true;
        });
}

class Vst3Editor : public testing::Test
{
protected:
    Vst3Editor() { countAndIgnoreXErrors(); }

    ~Vst3Editor() override
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    // A left click at a point of the screen, through the X server as a user's would come.
    void clickOnScreen (juce::Point<int> position)
    {
        if (display == nullptr)
            display = XOpenDisplay (nullptr);
        ASSERT_NE (display, nullptr);

        XTestFakeMotionEvent (display, -1, position.x, position.y, CurrentTime);
        XTestFakeButtonEvent (display, 1, True, CurrentTime);
        XFlush (display);
        MessageLoop::runFor (100);
        XTestFakeButtonEvent (display, 1, False, CurrentTime);
        XFlush (display);
        MessageLoop::runFor (100);
    }

    Display* display = nullptr;
};

TEST_F (Vst3Editor, OpensResizesTakesClicksAndClosesWhileAudioRuns)
{
    auto instance = LoadedPlugin::createVst3Instance (48000.0, 256);
    ASSERT_NE (instance, nullptr);
    ASSERT_TRUE (instance->hasEditor());
    instance->prepareToPlay (48000.0, 256);

    auto* input = LoadedPlugin::findParameter (*instance, "Input");
    ASSERT_NE (input, nullptr);
    GestureCounter gestures;
    input->addListener (&gestures);

    {
        const auto audio = makeAudioThread (*instance);

        struct Resize
        {
            int askedWidth, askedHeight, width, height;
        };
        const Resize resizes[] = {
            { 1200, 400, 1200, 400 }, { 3000, 1000, 1800, 600 }, { 300, 100, 600, 200 }, { 900, 300, 900, 300 }
        };

        for (int round = 0; round < 3; ++round)
        {
            SCOPED_TRACE (round);
            std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
            ASSERT_NE (editor, nullptr);

            editor->setTopLeftPosition (40, 40);
            editor->addToDesktop (0);
            editor->setVisible (true);
            MessageLoop::runFor (300);

            // Each round opens at the size the last one left.
            EXPECT_EQ (editor->getWidth(), 900);
            EXPECT_EQ (editor->getHeight(), 300);

            for (const auto& resize : resizes)
            {
                SCOPED_TRACE (resize.askedWidth);
                editor->setSize (resize.askedWidth, resize.askedHeight);
                MessageLoop::runFor (150);
                EXPECT_EQ (editor->getWidth(), resize.width);
                EXPECT_EQ (editor->getHeight(), resize.height);
            }

            // The input knob's body at 900 x 300 lies around (107, 233).
            const auto begunBefore = gestures.begun.load();
            clickOnScreen (editor->getScreenPosition() + juce::Point<int> (107, 233));
            EXPECT_EQ (gestures.begun.load(), begunBefore + 1);
            EXPECT_EQ (gestures.ended.load(), gestures.begun.load());

            // The plug-in's view detaches with the editor, before the window goes.
            editor.reset();
            MessageLoop::runFor (100);
        }

        EXPECT_GT (audio.getBlocks(), 0);
    }

    input->removeListener (&gestures);
    instance->releaseResources();
    instance.reset();
    MessageLoop::runFor (100);
}
} // namespace
