#pragma once

#include <juce_core/juce_core.h>

namespace qf::platform
{
// The user's language as an ISO 639 code ("en", "de"), or empty when it cannot be told.
// Windows asks the user's locale; Linux reads the locale environment as the C library
// does (LC_ALL, then LC_MESSAGES, then LANG, the first one set), where "C" and "POSIX"
// name no language. Tests set those variables.
juce::String getUserLanguage();
} // namespace qf::platform
