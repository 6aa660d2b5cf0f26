#include "engine/platform/PlatformFolders.h"

namespace qf::platform
{
namespace
{
juce::File absoluteFolderFromEnvironment (const char* name)
{
    const auto value = juce::SystemStats::getEnvironmentVariable (name, {});

    if (! juce::File::isAbsolutePath (value))
        return {};

    return juce::File (value);
}
} // namespace

juce::File getMachineDataFolder()
{
    const auto overridden = juce::SystemStats::getEnvironmentVariable (dataFolderVariable, {});

    if (overridden.isNotEmpty())
        return absoluteFolderFromEnvironment (dataFolderVariable);

#if JUCE_WINDOWS
    return juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory);
#else
    if (auto xdgData = absoluteFolderFromEnvironment ("XDG_DATA_HOME"); xdgData != juce::File())
        return xdgData;

    if (auto home = absoluteFolderFromEnvironment ("HOME"); home != juce::File())
        return home.getChildFile (".local/share");

    return {};
#endif
}
} // namespace qf::platform
