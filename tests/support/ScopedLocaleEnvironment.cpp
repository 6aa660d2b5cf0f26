/*
 * Swaps the locale variables for the object's lifetime and restores each one on destruction.
 */
#include "tests/support/ScopedLocaleEnvironment.h"

#include <cstdlib>

namespace
{
void setVariable (const char* name, const ScopedLocaleEnvironment::Value& value)
{
    if (value.has_value())
        setenv (name, value->c_str(), 1);
    else
        unsetenv (name);
}
} // namespace

ScopedLocaleEnvironment::ScopedLocaleEnvironment (Value lcAll, Value lcMessages, Value lang)
{
    const std::array<Value, 3> values { std::move (lcAll), std::move (lcMessages), std::move (lang) };

    for (size_t i = 0; i < names.size(); ++i)
    {
        // A variable that was unset leaves previous empty, so the destructor unsets it again
        // instead of setting it to an empty string.
        if (const auto* current = std::getenv (names[i]))
            previous[i] = std::string (current);

        setVariable (names[i], values[i]);
    }
}

ScopedLocaleEnvironment::~ScopedLocaleEnvironment()
{
    for (size_t i = 0; i < names.size(); ++i)
        setVariable (names[i], previous[i]);
}
