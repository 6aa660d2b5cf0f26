#include "engine/processor/VexmoorAudioProcessor.h"

#include <iostream>
#include <thread>

// Started several times at once by the factory preset tests, all over one data folder (from
// the environment): waits for the start time given in milliseconds since the epoch, so that
// the processes unpack together, constructs one processor and prints how many programs it
// lists.
int main (int argc, char** argv)
{
    if (argc != 2)
        return 2;

    const juce::ScopedJuceInitialiser_GUI juce;
    const auto start = juce::String (argv[1]).getLargeIntValue();

    while (juce::Time::currentTimeMillis() < start)
        std::this_thread::yield();

    VexmoorAudioProcessor processor;
    std::cout << processor.getNumPrograms() << std::endl;
    return 0;
}
