/*
 * Builds the XML texts and reads back the values the state tests compare, working on a processor's
 * parameters and host state only through the framework's own calls.
 */
#include "tests/engine/StateTestSupport.h"

namespace StateTestSupport
{
void writeText (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    // No Unicode header and no line-ending conversion, so the file holds the text byte for byte.
    file.replaceWithText (text, false, false, nullptr);
}

void blockFactoryUnpacking (const juce::File& presetsFolder)
{
    // A folder standing where the factory preset file would be written keeps that file from being
    // created.
    presetsFolder.getChildFile ("Factory/Sidechained.qfpreset").createDirectory();
}

juce::String stateText (const juce::String& tag, const juce::String& presetName, const juce::String& innerXml)
{
    // Writes Version 92, unlike the 65536 a save writes, and puts the name in as given.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + tag + " PresetName=\"" + presetName + "\" Version=\"92\">" +
           innerXml + "</" + tag + ">";
}

juce::String parametersXml (std::initializer_list<std::pair<const char*, const char*>> values, const juce::String& tag)
{
    juce::String text = "<" + tag + ">";

    for (const auto& [id, value] : values)
        text << "<PARAM id=\"" << id << "\" value=\"" << value << "\"/>";

    return text + "</" + tag + ">";
}

float valueOf (VexmoorAudioProcessor& processor, const juce::String& id)
{
    return processor.parameters.getRawParameterValue (id)->load();
}

float heldOnStep (VexmoorAudioProcessor& processor, const juce::String& id, float step)
{
    const auto* parameter = processor.parameters.getParameter (id);
    // Going to the normalised value and back is what snaps the step onto the parameter's grid.
    return parameter->convertFrom0to1 (parameter->convertTo0to1 (step));
}

juce::String textOfHeldValue (float value) { return juce::var (static_cast<double> (value)).toString(); }

juce::String savedValueText (VexmoorAudioProcessor& processor, const juce::String& id)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    const auto state = juce::AudioProcessor::getXmlFromBinary (block.getData(), static_cast<int> (block.getSize()));
    const auto* parameters = state != nullptr ? state->getChildByName ("Parameters") : nullptr;
    const auto* entry = parameters != nullptr ? parameters->getChildByAttribute ("id", id) : nullptr;
    // Two different fallbacks tell a missing entry apart from an entry without a value.
    return entry != nullptr ? entry->getStringAttribute ("value", "(none)") : "(no entry)";
}

juce::String stateSnapshot (VexmoorAudioProcessor& processor)
{
    juce::XmlElement state ("Snapshot");
    processor.getStateAsXml (state, {});
    // One line without the XML header, so snapshots compare as plain strings and can be edited
    // with replace.
    return state.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

juce::String entityExpansionDocument()
{
    juce::String text = "<?xml version=\"1.0\"?>\n<!DOCTYPE VexmoorSettings [\n  <!ENTITY lol0 \"lol\">\n";

    for (int level = 1; level <= 9; ++level)
    {
        text << "  <!ENTITY lol" << level << " \"";

        // Each level holds ten references to the one below: lol1 stands for 10 copies of lol0,
        // lol2 for 100, and so on up to lol9.
        for (int i = 0; i < 10; ++i)
            text << "&lol" << (level - 1) << ";";

        text << "\">\n";
    }

    return text + "]>\n<VexmoorSettings PresetName=\"&lol9;\" Version=\"65536\"><Parameters>"
                  "<PARAM id=\"Depth\" value=\"99.0\"/></Parameters></VexmoorSettings>\n";
}
} // namespace StateTestSupport
