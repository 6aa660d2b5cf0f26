/*
 * Keeps the current preset's name and file under one spin lock and the host program list under
 * another, and answers the host's program calls from that list. scanProgramFolder fills the list
 * with files whose display names are read lazily by getProgramName and then cached.
 * setCurrentProgram loads a listed file through setStateFromXml and records it with
 * setCurrentPresetFile, which looks the file up again to set currentProgramIndex. Files are read
 * and old values released outside the locks, which guard only swaps, lookups and copies.
 */
#include "engine/processor/qf_AudioProcessor.h"

#include "engine/formats/InputLimits.h"
#include "engine/presetfiles/PresetFileSearch.h"
#include "engine/formats/SafeXml.h"
#include "engine/formats/XmlLookup.h"

qf_AudioProcessor::qf_AudioProcessor (const BusesProperties& buses)
    : juce::AudioProcessor (buses)
{
}

qf_AudioProcessor::~qf_AudioProcessor() = default;

juce::String qf_AudioProcessor::getCurrentPresetName() const
{
    const juce::SpinLock::ScopedLockType lock (presetNameLock);
    return currentPresetName;
}

void qf_AudioProcessor::setCurrentPresetName (const juce::String& name)
{
    // Names come from files and hosts; a long one is cut here, on a character boundary.
    auto replaced = name.substring (0, qf::maximumPresetNameLength);

    // Swapped in for the stored file, so every new name also clears currentPresetFile.
    juce::File forgotten;

    // Release the old texts outside the lock.
    {
        const juce::SpinLock::ScopedLockType lock (presetNameLock);
        std::swap (currentPresetName, replaced);
        std::swap (currentPresetFile, forgotten);
    }
}

juce::File qf_AudioProcessor::getCurrentPresetFile() const
{
    const juce::SpinLock::ScopedLockType lock (presetNameLock);
    return currentPresetFile;
}

void qf_AudioProcessor::setCurrentPresetFile (const juce::File& file)
{
    auto replaced = file;

    {
        const juce::SpinLock::ScopedLockType lock (presetNameLock);
        std::swap (currentPresetFile, replaced);
    }

    // Looked up from the argument after the name lock is dropped, so the two locks are never held
    // together; a file absent from the list gives -1.
    currentProgramIndex = findProgramIndex (file);
}

int qf_AudioProcessor::findProgramIndex (const juce::File& file)
{
    // File() never matches an entry, so it returns -1 without taking the lock.
    if (file == juce::File())
        return -1;

    const juce::SpinLock::ScopedLockType lock (programListLock);

    for (int index = 0; index < programList.size(); ++index)
        if (programList.getReference (index).file == file)
            return index;

    return -1;
}

juce::String qf_AudioProcessor::getPluginFormatName() const
{
    if (runsAsClap)
        return "CLAP";

    return juce::AudioProcessor::getWrapperTypeDescription (wrapperType);
}

juce::AudioProcessor::ChangeDetails qf_AudioProcessor::stateChangeDetails() noexcept
{
    return ChangeDetails().withLatencyChanged (true).withParameterInfoChanged (true).withProgramChanged (true);
}

int qf_AudioProcessor::getNumPrograms()
{
    const juce::SpinLock::ScopedLockType lock (programListLock);
    // At least one program is reported, so a host sees one even when the list is empty.
    return juce::jmax (1, programList.size());
}

int qf_AudioProcessor::getCurrentProgram()
{
    const juce::SpinLock::ScopedLockType lock (programListLock);
    const auto index = currentProgramIndex.load();
    // Clamped into the list: with 5 entries, index 7 gives 4 and -1 gives 0; an empty list gives
    // 0.
    return index < 0 ? 0 : juce::jmin (index, juce::jmax (0, programList.size() - 1));
}

void qf_AudioProcessor::setCurrentProgram (int index)
{
    juce::File file;

    {
        const juce::SpinLock::ScopedLockType lock (programListLock);

        // Out-of-range indices are ignored; the file is copied so that it is parsed outside the
        // lock.
        if (! juce::isPositiveAndBelow (index, programList.size()))
            return;

        file = programList.getReference (index).file;
    }

    const auto element = qf::parseXmlFileSafely (file);

    // A file that fails to parse or has another root tag leaves the state, name and file as they
    // were.
    if (element == nullptr || ! element->getTagName().equalsIgnoreCase (stateRootTag))
        return;

    setStateFromXml (*element, {});
    // Must follow setStateFromXml, since setting the preset name there clears the stored file.
    setCurrentPresetFile (file);

    updateHostDisplay (stateChangeDetails());
    // Asks for an editor repaint on the message thread, as this may run on a host thread.
    editorRepainter.requestRepaint();
}

const juce::String qf_AudioProcessor::getProgramName (int index)
{
    juce::File file;

    {
        const juce::SpinLock::ScopedLockType lock (programListLock);

        // An index outside the list is answered with the current preset name.
        if (! juce::isPositiveAndBelow (index, programList.size()))
            return getCurrentPresetName();

        const auto& entry = programList.getReference (index);

        if (entry.nameLoaded)
            return entry.name;

        file = entry.file;
    }

    // The file is read outside the spin lock; the name is kept only if the list still
    // holds the same entry.
    const auto name = fetchPresetName (file);

    const juce::SpinLock::ScopedLockType lock (programListLock);

    // The list was rescanned meanwhile: the name read is returned but not cached.
    if (! juce::isPositiveAndBelow (index, programList.size()) || programList.getReference (index).file != file)
        return name;

    // Another thread may have cached the name meanwhile: the first one read stays.
    auto& entry = programList.getReference (index);

    if (! entry.nameLoaded)
    {
        entry.name = name;
        entry.nameLoaded = true;
    }

    return entry.name;
}

void qf_AudioProcessor::scanProgramFolder (const juce::File& folder)
{
    // An unset or missing folder leaves the existing list in place.
    if (folder == juce::File() || ! folder.isDirectory())
        return;

    juce::Array<ProgramListEntry> entries;

    // Entries start with nameLoaded false, so each name is read on its first getProgramName.
    for (const auto& file : qf::findPresetFilesBelow (folder))
        entries.add ({ file, {}, false });

    // Swap under the lock; the old list is freed after it.
    {
        const juce::SpinLock::ScopedLockType lock (programListLock);
        programList.swapWith (entries);
    }
}

juce::String qf_AudioProcessor::fetchPresetName (const juce::File& file)
{
    // Used when the file cannot be parsed or names itself nowhere; on a parse failure it is
    // returned uncut.
    const auto fallback = file.getFileNameWithoutExtension();
    const auto root = qf::parseXmlFileSafely (file);

    if (root == nullptr)
        return fallback;

    // A PresetName on a PluginState child is preferred over the root's own attributes.
    if (const auto* pluginState = qf::findChildIgnoringCase (*root, "PluginState"))
        if (const auto name = pluginState->getStringAttribute ("PresetName"); name.isNotEmpty())
            return name.substring (0, qf::maximumPresetNameLength);

    // The lowercase attribute wins whenever present, even empty: presetName="" with
    // PresetName="Warm" falls back to the file name.
    const auto name =
        root->hasAttribute ("presetName") ? root->getStringAttribute ("presetName") : root->getStringAttribute ("PresetName");

    return (name.isNotEmpty() ? name : fallback).substring (0, qf::maximumPresetNameLength);
}
