#pragma once

#include "engine/editorlink/ActiveEditorRepainter.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <any>
#include <atomic>
#include <optional>

// The maker's processor base: the current preset's name and index, the state root tag,
// the host program list over the preset files, and the two state operations that the
// preset browser and the host state share.
class qf_AudioProcessor : public juce::AudioProcessor
{
public:
    using StateContext = std::optional<std::any>;

    explicit qf_AudioProcessor (const BusesProperties& buses);
    ~qf_AudioProcessor() override;

    // Host program operations: any host thread.
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}

    // Audio thread: a format layer has stored a host's value in the parameter without
    // notifying the parameter's listeners (they lock); the processing takes it up from here,
    // and the format layer notifies the listeners later on the message thread.
    virtual void takeParameterValue (const juce::RangedAudioParameter& parameter) = 0;

    virtual void setStateFromXml (const juce::XmlElement& element, StateContext context) = 0;
    virtual void getStateAsXml (juce::XmlElement& element, StateContext context) = 0;

    // The preset name is replaced and read whole from several threads: readers get a copy.
    // A new name means the state no longer is the preset file last chosen, which is forgotten.
    juce::String getCurrentPresetName() const;
    void setCurrentPresetName (const juce::String& name);

    // The preset file the current state was loaded from, by a host program change or the
    // browser; File() when there is none. The host list and the browser list the presets
    // differently, so a program index is only ever found from this file: choosing a file
    // points currentProgramIndex at its program, -1 when it is none (saved after the list
    // was made). Any thread.
    juce::File getCurrentPresetFile() const;
    void setCurrentPresetFile (const juce::File& file);

    const juce::String& getStateRootTag() const noexcept { return stateRootTag; }

    // The format the host loaded us through; the CLAP adapter marks its instances, since
    // the framework has no wrapper type for it.
    juce::String getPluginFormatName() const;
    void markAsClapInstance() noexcept { runsAsClap = true; }

    // Builds the host program list from every preset file below the folder: constructing thread.
    void scanProgramFolder (const juce::File& folder);

    // The host program list's position of the current preset.
    std::atomic<int> currentProgramIndex { 0 };

    juce::URL factoryContentUrl;
    bool factoryDownloadAvailable = false;

protected:
    // What a state or program change tells the host: latency, parameter info and program.
    static ChangeDetails stateChangeDetails() noexcept;

    juce::String stateRootTag;

private:
    struct ProgramListEntry
    {
        juce::File file;
        juce::String name;
        bool nameLoaded = false;
    };

    // The display name a preset file gives itself, else its file name.
    static juce::String fetchPresetName (const juce::File& file);

    // Position of the file in programList, -1 when it is not there.
    int findProgramIndex (const juce::File& file);

    mutable juce::SpinLock presetNameLock;
    juce::String currentPresetName;
    juce::File currentPresetFile;

    juce::Array<ProgramListEntry> programList;
    juce::SpinLock programListLock;

    bool runsAsClap = false;

    // Program changes may come on a host thread; the editor is repainted on the message thread.
    ActiveEditorRepainter editorRepainter { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (qf_AudioProcessor)
};
