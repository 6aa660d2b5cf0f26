#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <optional>
#include <string>

// Sets the locale variables the user's language is read from (LC_ALL, LC_MESSAGES, LANG)
// for its lifetime; an empty optional unsets one. The previous values come back afterwards.
class ScopedLocaleEnvironment final
{
public:
    using Value = std::optional<std::string>;

    ScopedLocaleEnvironment (Value lcAll, Value lcMessages, Value lang);
    ~ScopedLocaleEnvironment();

    // Only LANG set: the common case of a desktop session.
    static ScopedLocaleEnvironment language (const std::string& lang) { return { {}, {}, lang }; }

private:
    static constexpr std::array<const char*, 3> names { "LC_ALL", "LC_MESSAGES", "LANG" };
    std::array<Value, 3> previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedLocaleEnvironment)
};
