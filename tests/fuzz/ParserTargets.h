#pragma once

#include "engine/processor/VexmoorAudioProcessor.h"
#include "presets/library/PresetLibrary.h"
#include "tests/clap/ClapTestPlugin.h"
#include "tests/clap/RecordingClapHost.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One processor with its preset model and one CLAP adapter, fed documents from outside the
// way each reaches the plug-in: host state, preset and default-preset files, favourites,
// global settings, clipboard text, CLAP parameter text and preset archives. Works in the
// data folder the environment names; message thread only.
class ParserTargets final
{
public:
    enum class Kind
    {
        hostStateBlock,
        stateText,
        presetFile,
        defaultPreset,
        favoritesFile,
        settingsFile,
        clipboardText,
        clapParameterText,
        presetArchive
    };

    static constexpr std::array<Kind, 9> allKinds { Kind::hostStateBlock, Kind::stateText,         Kind::presetFile,
                                                    Kind::defaultPreset,  Kind::favoritesFile,     Kind::settingsFile,
                                                    Kind::clipboardText,  Kind::clapParameterText, Kind::presetArchive };

    // The kind's name in code, as the libFuzzer targets and the tests name it.
    static const char* getName (Kind kind);

    ParserTargets();
    ~ParserTargets();

    // A valid document of the kind, as the plug-in itself writes it.
    std::vector<uint8_t> makeSeed (Kind kind) const;

    // Empty when the plug-in handled the document; otherwise what it got wrong.
    std::string feed (Kind kind, const uint8_t* data, size_t size);

    // Empty when the processor still processes finite audio and saves a state that loads
    // again unchanged; otherwise what failed.
    std::string checkStillUsable();

    // Empty when nothing was written beside the plug-in's own files below the data folder.
    std::string checkNothingWrittenOutside() const;

private:
    juce::File getPluginFolder() const;
    std::string feedClapParameterText (const uint8_t* data, size_t size);

    juce::File dataFolder;
    std::unique_ptr<VexmoorAudioProcessor> processor;
    std::unique_ptr<PresetLibrary> library;
    juce::MemoryBlock originalDefaultPreset;

    RecordingClapHost clapHost;
    std::unique_ptr<ClapTestPlugin> clapPlugin;
    std::vector<clap_id> clapParameterIds;
};
