#include "engine/platform/PlatformFolders.h"

#include "engine/formats/Utf8Text.h"

#include <cstdlib>
#include <cstring>
#include <optional>

namespace qf::platform
{
namespace
{
// The variable's value, or nothing when it is unset or empty. A value that is not UTF-8
// reads as empty: a path in another encoding would name some other folder.
std::optional<juce::String> readEnvironment (const char* name)
{
#if JUCE_WINDOWS
    if (auto value = juce::SystemStats::getEnvironmentVariable (name, {}); value.isNotEmpty())
        return value;

    return std::nullopt;
#else
    const char* value = std::getenv (name);

    if (value == nullptr || *value == 0)
        return std::nullopt;

    return qf::makeStringFromUtf8 (value, std::strlen (value)).value_or (juce::String());
#endif
}

juce::File absoluteFolderFromEnvironment (const char* name)
{
    const auto value = readEnvironment (name);

    if (! value.has_value() || ! juce::File::isAbsolutePath (*value))
        return {};

    return juce::File (*value);
}
} // namespace

juce::File getMachineDataFolder()
{
    if (readEnvironment (dataFolderVariable).has_value())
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
