#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// Every test executable starts with the JUCE message manager and a temporary data
// folder, so that even a test that forgets its own folder never writes a real one.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    const juce::ScopedJuceInitialiser_GUI juce;
    const TemporaryDataFolder dataFolder;

    return RUN_ALL_TESTS();
}
