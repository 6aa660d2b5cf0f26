/*
 * Builds the about view's plain texts from the plug-in's name and version, the maker's names and
 * the running system. Every builder passes its lines through joinLines, so every line, the last
 * included, ends with lineEnd.
 */
#include "editor/views/AboutTexts.h"

#include "editor/views/MakerInfo.h"

namespace
{
// A CR LF line end, used in the shown texts and in the mail body sent through the mailto: link.
const juce::String lineEnd ("\r\n");
const juce::String productName (JucePlugin_Name);
const juce::String versionText (JucePlugin_VersionString);

// Appends lineEnd after each line, and an empty String gives a blank line. For example, { "a", {},
// "b" } becomes "a", CR LF, CR LF, "b", CR LF.
juce::String joinLines (std::initializer_list<juce::String> lines)
{
    juce::String text;

    for (const auto& line : lines)
        text << line << lineEnd;

    return text;
}
} // namespace

namespace AboutTexts
{
juce::String createCredits()
{
    return joinLines ({ "v" + versionText,
                        {},
                        "Upward/Downward Compressor",
                        {},
                        juce::String ("DSP: ") + MakerInfo::dspAuthor,
                        juce::String ("GUI: ") + MakerInfo::guiAuthor,
                        {},
                        MakerInfo::rightsNotice,
                        MakerInfo::rightsReservation });
}

// The empty entry puts a blank line between the host line and the machine lines.
juce::String createSystemInfo (const juce::AudioProcessor& processor)
{
    return joinLines ({ juce::String ("Plugin Type: ") + juce::AudioProcessor::getWrapperTypeDescription (processor.wrapperType),
                        "Host Name: " + juce::String (juce::PluginHostType().getHostDescription()),
                        {},
                        "Operating System: " + juce::SystemStats::getOperatingSystemName(),
                        "Device Description: " + juce::SystemStats::getDeviceDescription(),
                        "CPU: " + juce::SystemStats::getCpuModel() });
}

juce::String createMailBody (const juce::String& systemInfo)
{
    // systemInfo already ends with a line end, so the leading empty entry adds one blank line
    // before the prompt.
    return "Plugin: " + productName + " " + versionText + lineEnd + systemInfo +
           joinLines ({ {}, "Your problem, and the steps to recreate it, if possible:" });
}

juce::String createMailSubject() { return productName + " help"; }
} // namespace AboutTexts
