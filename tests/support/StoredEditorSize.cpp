/*
 * Polls the settings file every 10 ms for up to five seconds until its stored editor width and
 * height match the expected pair.
 */
#include "tests/support/StoredEditorSize.h"

#include <chrono>
#include <thread>

namespace
{
StoredSize storedEditorSize (const juce::File& settingsFile)
{
    // A missing or unparsable file gives a pair of zeros, and a missing attribute reads as 0.
    const auto settings = juce::parseXML (settingsFile);
    return settings != nullptr ? StoredSize { settings->getIntAttribute ("uiWidth"), settings->getIntAttribute ("uiHeight") }
                               : StoredSize {};
}
} // namespace

StoredSize waitForStoredEditorSize (const juce::File& settingsFile, StoredSize expected)
{
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 5s;

    for (auto stored = storedEditorSize (settingsFile);; stored = storedEditorSize (settingsFile))
    {
        // The deadline is checked only after a read, so on timeout the size last read is returned.
        if (stored == expected || std::chrono::steady_clock::now() > deadline)
            return stored;

        std::this_thread::sleep_for (10ms);
    }
}
