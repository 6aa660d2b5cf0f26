/*
 * Returns the language part of the user's locale. On Windows it comes from the user-default
 * locale's ISO 639 name; elsewhere it comes from the first locale variable that is set. It is
 * empty when none tells.
 */
#include "engine/platform/UserLanguage.h"

#if JUCE_WINDOWS
#include <windows.h>
#endif

namespace qf::platform
{
#if JUCE_WINDOWS
juce::String getUserLanguage()
{
    wchar_t buffer[255] = {};

    if (GetLocaleInfoW (LOCALE_USER_DEFAULT, LOCALE_SISO639LANGNAME, buffer, 255) == 0)
        return {};

    return juce::String (buffer);
}
#else
juce::String getUserLanguage()
{
    // The first non-empty variable decides; a later one is not consulted even when the first names
    // no language.
    for (const auto* name : { "LC_ALL", "LC_MESSAGES", "LANG" })
    {
        const auto value = juce::SystemStats::getEnvironmentVariable (name, {});

        if (value.isEmpty())
            continue;

        // "de_AT.UTF-8@euro" names German.
        const auto language = value.upToFirstOccurrenceOf ("_", false, false)
                                  .upToFirstOccurrenceOf (".", false, false)
                                  .upToFirstOccurrenceOf ("@", false, false);

        if (language == "C" || language == "POSIX")
            return {};

        return language;
    }

    return {};
}
#endif
} // namespace qf::platform
