#include "engine/processor/VexmoorAudioProcessor.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

// Started twice at once by the settings tests, both over one data folder (from the
// environment) and its settings file (the second argument), at a start time given in
// milliseconds since the epoch (the fourth): "resize" resizes the editor, one pixel wider
// each time, up to the width given as the third argument, waiting each time until the new
// width is on disk; "save" presses SAVE every few milliseconds, switching the tooltips each
// time, until that width is on disk. Each checks the file before every change of its own:
// a width going back, a change of its own undone, or a run past two minutes ends it with the
// reason printed; otherwise it prints "ok" and, when saving, the last tooltips value saved.
namespace
{
using Clock = std::chrono::steady_clock;

struct Settings
{
    int width = 0;
    bool toolTips = false;
};

// Ends the run with a reason when the width on disk is below one seen before, or when the
// run has taken so long that the other side must have stopped.
class SettingsWatch final
{
public:
    explicit SettingsWatch (const juce::File& settingsFile)
        : file (settingsFile)
    {
    }

    Settings look()
    {
        if (Clock::now() > deadline)
            stop ("the run did not end; the widest seen was " + juce::String (widest));

        const auto settings = juce::parseXML (file);

        if (settings == nullptr)
            stop ("the settings file does not parse");

        const Settings now { settings->getIntAttribute ("uiWidth"), settings->getBoolAttribute ("toolTips") };

        if (now.width < widest)
            stop ("the width went back from " + juce::String (widest) + " to " + juce::String (now.width));

        widest = now.width;
        return now;
    }

    [[noreturn]] static void stop (const juce::String& reason)
    {
        std::cout << reason << std::endl;
        std::exit (1);
    }

private:
    const juce::File file;
    const Clock::time_point deadline = Clock::now() + std::chrono::minutes (2);
    int widest = 0;
};

void resize (VexmoorAudioProcessor& processor, SettingsWatch& watch, int lastWidth)
{
    for (int width = watch.look().width + 1; width <= lastWidth; ++width)
    {
        processor.uiWidth = width;
        processor.writeGlobalSettingsSoon();

        while (watch.look().width != width)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    std::cout << "ok" << std::endl;
}

void save (VexmoorAudioProcessor& processor, SettingsWatch& watch, int lastWidth)
{
    for (auto now = watch.look(); now.width < lastWidth; now = watch.look())
    {
        if (now.toolTips != processor.toolTips)
            SettingsWatch::stop ("a save was undone");

        processor.toolTips = ! processor.toolTips;

        if (! processor.writeGlobalSettings())
            SettingsWatch::stop ("a save failed");

        // A quick hand on the button; the lock's waiters find their turn in between.
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }

    std::cout << "ok " << (processor.toolTips ? 1 : 0) << std::endl;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 5)
        return 2;

    const juce::ScopedJuceInitialiser_GUI juce;
    const juce::String role (argv[1]);
    SettingsWatch watch { juce::File (juce::String (argv[2])) };
    const auto lastWidth = juce::String (argv[3]).getIntValue();
    const auto start = juce::String (argv[4]).getLargeIntValue();

    VexmoorAudioProcessor processor;

    while (juce::Time::currentTimeMillis() < start)
        std::this_thread::yield();

    if (role == "resize")
        resize (processor, watch, lastWidth);
    else
        save (processor, watch, lastWidth);

    return 0;
}
