/*
 * Implements the PresetFixture helpers. They write files under the fixture folder, build libraries
 * after rescanning the host program list, set and read parameters in plain units, count listener
 * calls, and summarise tree children by name, type or file name.
 */
#include "tests/presets/library/PresetFixture.h"

#include "engine/presetfiles/PresetFileSearch.h"
#include "presets/library/PresetNode.h"

PresetFixture::PresetFixture()
    : folder (dataFolder.getFolder().getChildFile ("Library"))
{
    // Tests that work in the folder without going through writeFile need it to exist from the
    // start.
    folder.createDirectory();
}

juce::File PresetFixture::writeFile (const juce::String& relativePath, const juce::String& text) const
{
    const auto file = folder.getChildFile (relativePath);
    file.getParentDirectory().createDirectory();
    // Writes plain 8-bit text with no byte-order mark and LF line ends. A failure is recorded, but
    // the file is still returned.
    EXPECT_TRUE (file.replaceWithText (text, false, false, "\n"));
    return file;
}

juce::File PresetFixture::writePreset (const juce::String& relativePath, const juce::String& name, float depth) const
{
    return writeFile (relativePath, presetText ("VexmoorSettings", name, depth));
}

PresetLibrary& PresetFixture::makeLibrary()
{
    // The old library goes first, then the processor rescans, so the new library and the host list
    // are built from the same files.
    library.reset();
    processor.scanProgramFolder (folder);
    return library.emplace (processor, folder);
}

// Repeats the host list's search on every call; indexOf returns -1 when the file is not found.
int PresetFixture::programIndexOf (const juce::File& file) const { return qf::findPresetFilesBelow (folder).indexOf (file); }

void PresetFixture::setParameter (const char* id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    // Takes a plain value, converts it to the 0 to 1 range and notifies the host, so a live
    // HostNotificationCounter counts the change.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// Returns the raw value in the same plain units that setParameter takes.
float PresetFixture::parameterValue (const char* id) const { return processor.parameters.getRawParameterValue (id)->load(); }

HostNotificationCounter::HostNotificationCounter (juce::AudioProcessor& processorToWatch)
    : processor (processorToWatch)
{
    // The listener is registered for exactly the counter's lifetime and removed again in the
    // destructor.
    processor.addListener (this);
}

HostNotificationCounter::~HostNotificationCounter() { processor.removeListener (this); }

juce::String presetText (const juce::String& rootTag, const juce::String& name, float depth)
{
    // The root tag is a parameter, so tests can write foreign or differently cased roots around
    // the same content.
    juce::XmlElement root (rootTag);
    root.setAttribute ("PresetName", name);
    root.setAttribute ("Version", "65536");
    auto* parameter = root.createNewChildElement ("Parameters")->createNewChildElement ("PARAM");
    parameter->setAttribute ("id", "Depth");
    parameter->setAttribute ("value", depth);
    return root.toString();
}

juce::StringArray childNames (const juce::ValueTree& node)
{
    juce::StringArray names;

    for (const auto& child : node)
        names.add (child[presetNodeProperties::name].toString());

    return names;
}

juce::StringArray childTypes (const juce::ValueTree& node)
{
    juce::StringArray types;

    for (const auto& child : node)
        types.add (child.getType().toString());

    return types;
}

juce::StringArray fileNames (const juce::Array<juce::File>& files)
{
    juce::StringArray names;

    for (const auto& file : files)
        names.add (file.getFileName());

    return names;
}
