/*
 * Feeds bytes to each of the plug-in's parsers, chosen by Kind, and then checks that the processor
 * still works and that nothing was written outside the plug-in's folder. The constructor builds
 * one processor with its preset library, plus a CLAP instance over a second processor, and keeps
 * the default preset's bytes, which the destructor writes back because the defaultPreset kind
 * overwrites that file. makeSeed gives a valid starting input for each kind, and feed puts the
 * bytes where that parser reads them. checkStillUsable and checkNothingWrittenOutside run after
 * feed and return an empty string on success or a message describing the fault.
 */
#include "tests/fuzz/ParserTargets.h"

#include "engine/presetfiles/PresetArchive.h"
#include "engine/platform/PlatformFolders.h"
#include "plugin/clap/ClapPlugin.h"
#include "tests/support/ProcessorHarness.h"

#include <cmath>

namespace
{
// The same size prepares the processor and sizes each buffer in checkStillUsable, so the two
// always match.
constexpr int blockSize = 64;

std::vector<uint8_t> toBytes (const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*> (data);
    return { bytes, bytes + size };
}

std::vector<uint8_t> toBytes (const juce::String& text) { return toBytes (text.toRawUTF8(), text.getNumBytesAsUTF8()); }

std::vector<uint8_t> readBytes (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return toBytes (block.getData(), block.getSize());
}

void writeBytes (const juce::File& file, const uint8_t* data, size_t size)
{
    // Any missing parent folder, such as "ZZ Fuzz", is created first so the write has a folder to
    // go into.
    file.getParentDirectory().createDirectory();
    file.replaceWithData (data, size);
}

juce::MemoryBlock saveState (VexmoorAudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}

std::vector<uint8_t> makeArchive()
{
    juce::ZipFile::Builder builder;
    // A date the archive format can hold (1980 onwards).
    const auto addEntry = [&builder] (const juce::String& path, const juce::String& presetName, int compression)
    {
        const auto text = "<VexmoorSettings PresetName=\"" + presetName + "\"/>";
        builder.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true), compression, path,
                          juce::Time (2024, 0, 1, 0, 0));
    };
    // One entry is stored in a subfolder and one is deflated at the top level, so the seed covers
    // both methods and a path that contains a folder.
    addEntry ("Folder/One.qfpreset", "One", 0);
    addEntry ("Two.qfpreset", "Two", 9);

    juce::MemoryOutputStream archive;
    builder.writeToStream (archive, nullptr);
    return toBytes (archive.getData(), archive.getDataSize());
}

bool onlyHolds (const juce::File& folder, const juce::StringArray& allowed)
{
    // The scan is not recursive: only direct children are compared against the allowed names.
    for (const auto& child : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        if (! allowed.contains (child.getFile().getFileName()))
            return false;

    return true;
}
} // namespace

const char* ParserTargets::getName (Kind kind)
{
    switch (kind)
    {
        case Kind::hostStateBlock: return "hostStateBlock";
        case Kind::stateText: return "stateText";
        case Kind::presetFile: return "presetFile";
        case Kind::defaultPreset: return "defaultPreset";
        case Kind::favoritesFile: return "favoritesFile";
        case Kind::settingsFile: return "settingsFile";
        case Kind::clipboardText: return "clipboardText";
        case Kind::clapParameterText: return "clapParameterText";
        case Kind::presetArchive: return "presetArchive";
    }
    // Reached only for a value outside the listed enumerators.
    return "";
}

ParserTargets::ParserTargets()
    : dataFolder (qf::platform::getMachineDataFolder())
    , processor (std::make_unique<VexmoorAudioProcessor>())
    , library (std::make_unique<PresetLibrary> (*processor, processor->presetsFolder))
{
    ProcessorHarness::prepare (*processor, 48000.0, blockSize);
    // The default preset's bytes are kept before any case can overwrite them, so the destructor
    // can restore them.
    processor->presetsFolder.getChildFile ("User/Default.qfpreset").loadFileAsData (originalDefaultPreset);

    std::unique_ptr<qf_AudioProcessor> clapProcessor (dynamic_cast<qf_AudioProcessor*> (createPluginFilter()));
    auto* adapter = new ClapPlugin (clapHost.getHost(), std::move (clapProcessor));
    clapPlugin = std::make_unique<ClapTestPlugin> (*adapter->getClapPlugin());

    // The parameter ids are collected once, so feedClapParameterText can map a single byte to one
    // of them.
    for (uint32_t index = 0; index < clapPlugin->getParameterCount(); ++index)
        clapParameterIds.push_back (clapPlugin->getParameterInfo (index).id);
}

ParserTargets::~ParserTargets()
{
    // The saved bytes are written back whatever a case left in the file.
    processor->presetsFolder.getChildFile ("User/Default.qfpreset")
        .replaceWithData (originalDefaultPreset.getData(), originalDefaultPreset.getSize());
}

juce::File ParserTargets::getPluginFolder() const { return dataFolder.getChildFile ("Quillfen/Vexmoor"); }

std::vector<uint8_t> ParserTargets::makeSeed (Kind kind) const
{
    const auto& presets = processor->presetsFolder;

    switch (kind)
    {
        case Kind::hostStateBlock:
        {
            // A state saved from the freshly prepared processor, so the seed is one that
            // setStateInformation accepts.
            const auto state = saveState (*processor);
            return toBytes (state.getData(), state.getSize());
        }
        case Kind::stateText:
        // Both kinds start from the library's XML text; feed frames it for stateText and passes it
        // on as text for clipboardText.
        case Kind::clipboardText: return toBytes (library->getStateAsXmlText());
        case Kind::presetFile: return readBytes (presets.getChildFile ("Factory/01 Fully Funked.qfpreset"));
        case Kind::defaultPreset: return toBytes (originalDefaultPreset.getData(), originalDefaultPreset.getSize());
        case Kind::favoritesFile:
            return toBytes (juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Favorites version=\"1\">\r\n"
                                          "  <Favorite path=\"Factory/01 Fully Funked.qfpreset\"/>\r\n</Favorites>\r\n"));
        case Kind::settingsFile: return readBytes (getPluginFolder().getChildFile ("Vexmoor_globals.txt"));
        // The first byte, 1, selects parameter index 1 modulo the count, and "50.0" is the text to
        // convert.
        case Kind::clapParameterText: return { 1, '5', '0', '.', '0' };
        case Kind::presetArchive: return makeArchive();
    }
    return {};
}

std::string ParserTargets::feed (Kind kind, const uint8_t* data, size_t size)
{
    const auto& presets = processor->presetsFolder;

    switch (kind)
    {
        // The raw bytes go straight to the host state entry point, including any framing they
        // carry.
        case Kind::hostStateBlock: processor->setStateInformation (data, static_cast<int> (size)); break;

        case Kind::stateText:
        {
            // Framed as the framework frames it, so every case reaches the XML parser.
            juce::MemoryOutputStream block;
            block.write ("VC2!", 4);
            // The length is size + 1 because it counts the zero byte appended after the data.
            block.writeInt (static_cast<int> (size + 1));
            block.write (data, size);
            block.writeByte (0);
            processor->setStateInformation (block.getData(), static_cast<int> (block.getDataSize()));
            break;
        }

        case Kind::presetFile:
        {
            // Sorted last, so that it is the last host program too.
            const auto file = presets.getChildFile ("ZZ Fuzz/Case.qfpreset");
            writeBytes (file, data, size);
            // Opening the file, rebuilding the tree, rescanning programs, and then reading the
            // name of and selecting the last program pass the same file through the library, the
            // host program list and a program change.
            library->openPresetFile (file);
            library->rebuildTree();
            processor->scanProgramFolder (presets);
            const auto last = processor->getNumPrograms() - 1;
            processor->getProgramName (last);
            processor->setCurrentProgram (last);
            break;
        }

        case Kind::defaultPreset:
        {
            writeBytes (presets.getChildFile ("User/Default.qfpreset"), data, size);
            // Constructing a fresh processor after the write is the whole case; it is destroyed at
            // the break.
            const VexmoorAudioProcessor applyingTheDefault;
            break;
        }

        case Kind::favoritesFile:
            writeBytes (presets.getChildFile ("favorites.xml"), data, size);
            // The file is loaded first and the tree node is then built from what was loaded, so
            // the parsed paths are also used.
            library->getFavoriteList().loadFavorites();
            library->getFavoriteList().buildFavoritesNode();
            break;

        case Kind::settingsFile:
        {
            writeBytes (getPluginFolder().getChildFile ("Vexmoor_globals.txt"), data, size);
            // As with the default preset, a processor constructed after the write does the
            // reading.
            const VexmoorAudioProcessor readingTheSettings;
            break;
        }

        case Kind::clipboardText:
            // The system clipboard hands over text, never broken UTF-8.
            if (juce::CharPointer_UTF8::isValidString (reinterpret_cast<const char*> (data), static_cast<int> (size)))
                library->applyStateXmlText (
                    juce::String::fromUTF8 (reinterpret_cast<const char*> (data), static_cast<int> (size)));
            break;

        // This is the only kind that can report a fault of its own.
        case Kind::clapParameterText: return feedClapParameterText (data, size);

        case Kind::presetArchive:
        {
            // Imported is removed after each case, so only files that escaped it remain for
            // checkNothingWrittenOutside to find.
            const auto target = presets.getChildFile ("Imported");
            juce::MemoryInputStream archive (data, size, false);
            qf::extractMissingPresetFiles (archive, target);
            target.deleteRecursively();
            break;
        }
    }
    return {};
}

std::string ParserTargets::feedClapParameterText (const uint8_t* data, size_t size)
{
    // An empty input has no byte to select a parameter and is skipped.
    if (size == 0)
        return {};

    // The first byte selects the parameter modulo the count, so every byte value maps to one, and
    // the rest of the input is the text.
    const auto id = clapParameterIds[data[0] % clapParameterIds.size()];
    const std::string text (reinterpret_cast<const char*> (data + 1), size - 1);

    // Text that does not convert gives no value and passes; any value it does give must be finite.
    if (const auto value = clapPlugin->textToValue (id, text))
        if (! std::isfinite (*value))
            return "a parameter text gave a value that is not finite";

    return {};
}

std::string ParserTargets::checkStillUsable()
{
    auto buffer = ProcessorHarness::makeBuffer (*processor, blockSize);
    // A fixed seed gives the same noise, uniform in [-1, 1), after every case.
    juce::Random noise (1);
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int sample = 0; sample < blockSize; ++sample)
            buffer.setSample (channel, sample, noise.nextFloat() * 2.0f - 1.0f);

    ProcessorHarness::process (*processor, buffer);
    // The harness judges the processed buffer; a case whose state breaks processing fails here.
    if (! ProcessorHarness::allNormalOrZero (buffer))
        return "the output is no longer finite";

    // Saving, loading that state and saving again must give identical bytes, so whatever a case
    // loaded survives a round trip.
    const auto saved = saveState (*processor);
    processor->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    if (saveState (*processor) != saved)
        return "a saved state does not load again unchanged";

    return {};
}

std::string ParserTargets::checkNothingWrittenOutside() const
{
    // The data folder may hold only Quillfen, and Quillfen only Vexmoor.
    if (! onlyHolds (dataFolder, { "Quillfen" }) || ! onlyHolds (dataFolder.getChildFile ("Quillfen"), { "Vexmoor" }))
        return "something was written beside the plug-in's folder";

    // Besides Presets, only the settings file and its lock file may sit in the plug-in's folder.
    if (! onlyHolds (getPluginFolder(), { "Presets", "Vexmoor_globals.txt", ".Vexmoor_globals.txt.lock" }))
        return "something was written beside the preset folder";

    // ZZ Fuzz holds the preset case's file; Imported is absent because the archive case deletes
    // it.
    if (! onlyHolds (processor->presetsFolder, { "Factory", "User", "favorites.xml", "ZZ Fuzz" }))
        return "an archive entry escaped its target folder";

    return {};
}
