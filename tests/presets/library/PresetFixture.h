#pragma once

#include "engine/processor/VexmoorAudioProcessor.h"
#include "presets/library/PresetLibrary.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

#include <optional>

// A processor in a temporary data folder, and a preset folder of the test's own beside the
// processor's, so that the factory presets the processor unpacks never reach the fixtures.
class PresetFixture : public testing::Test
{
protected:
    PresetFixture();

    juce::File writeFile (const juce::String& relativePath, const juce::String& text) const;

    // A preset file holding the state element with the given name and Depth value.
    juce::File writePreset (const juce::String& relativePath, const juce::String& name, float depth = 50.0f) const;

    // A fresh library over the fixture folder; its construction builds the tree. The
    // processor's host program list is made from the same folder first.
    PresetLibrary& makeLibrary();

    // The file's position in the host's program list of the fixture folder; -1 when none.
    int programIndexOf (const juce::File& file) const;

    void setParameter (const char* id, float value);
    float parameterValue (const char* id) const;

    TemporaryDataFolder dataFolder;
    VexmoorAudioProcessor processor;
    const juce::File folder;
    std::optional<PresetLibrary> library;
};

// Counts what the processor tells its listeners (the host): called on the thread that
// changed the processor, the test's own.
class HostNotificationCounter final : public juce::AudioProcessorListener
{
public:
    explicit HostNotificationCounter (juce::AudioProcessor& processorToWatch);
    ~HostNotificationCounter() override;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++count; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { ++count; }

    int count = 0;

private:
    juce::AudioProcessor& processor;
};

namespace juce
{
// Lets failed expectations on name lists print the names.
inline void PrintTo (const StringArray& strings, std::ostream* out) { *out << "{ " << strings.joinIntoString (", ") << " }"; }
} // namespace juce

juce::String presetText (const juce::String& rootTag, const juce::String& name, float depth);
juce::StringArray childNames (const juce::ValueTree& node);
juce::StringArray childTypes (const juce::ValueTree& node);
juce::StringArray fileNames (const juce::Array<juce::File>& files);
