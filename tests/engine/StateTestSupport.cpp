#include "tests/engine/StateTestSupport.h"

namespace StateTestSupport
{
void writeText (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text, false, false, nullptr);
}

void blockFactoryUnpacking (const juce::File& presetsFolder)
{
    presetsFolder.getChildFile ("Factory/Sidechained.qfpreset").createDirectory();
}

juce::String stateText (const juce::String& tag, const juce::String& presetName, const juce::String& innerXml)
{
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

juce::String stateSnapshot (VexmoorAudioProcessor& processor)
{
    juce::XmlElement state ("Snapshot");
    processor.getStateAsXml (state, {});
    return state.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

juce::String entityExpansionDocument()
{
    juce::String text = "<?xml version=\"1.0\"?>\n<!DOCTYPE VexmoorSettings [\n  <!ENTITY lol0 \"lol\">\n";

    for (int level = 1; level <= 9; ++level)
    {
        text << "  <!ENTITY lol" << level << " \"";

        for (int i = 0; i < 10; ++i)
            text << "&lol" << (level - 1) << ";";

        text << "\">\n";
    }

    return text + "]>\n<VexmoorSettings PresetName=\"&lol9;\" Version=\"65536\"><Parameters>"
                  "<PARAM id=\"Depth\" value=\"99.0\"/></Parameters></VexmoorSettings>\n";
}
} // namespace StateTestSupport
