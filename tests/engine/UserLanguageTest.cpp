/*
 * Checks that the user language comes from the first of LC_ALL, LC_MESSAGES and LANG that is set
 * and not empty, keeping only the code before any region, encoding or modifier. It also checks
 * that C, C.UTF-8, POSIX or no variable at all give an empty string. A C in LC_ALL ends the search
 * even when the later variables name a language.
 */
#include "engine/platform/UserLanguage.h"
#include "tests/support/ScopedLocaleEnvironment.h"

#include <gtest/gtest.h>

namespace
{
struct LanguageCase
{
    ScopedLocaleEnvironment::Value lcAll, lcMessages, lang;
    const char* expected;
};

TEST (UserLanguage, ReadsTheFirstLocaleVariableSetAndKeepsTheLanguageCode)
{
    const LanguageCase cases[] = {
        { {}, {}, "en_US.UTF-8", "en" },
        { {}, {}, "de_AT.UTF-8@euro", "de" },
        { {}, {}, "fr.UTF-8", "fr" },
        { {}, {}, "sr@latin", "sr" },
        { {}, {}, "ja", "ja" },
        { "pt_BR.UTF-8", "de_DE", "en_US", "pt" },
        { {}, "de_DE.UTF-8", "en_US.UTF-8", "de" },
        { "", "", "it_IT", "it" },
        // No language: the caller's fallback applies.
        { {}, {}, {}, "" },
        { {}, {}, "C", "" },
        { {}, {}, "C.UTF-8", "" },
        { {}, {}, "POSIX", "" },
        { "C", "de_DE", "de_DE", "" },
    };

    for (const auto& c : cases)
    {
        // Unset variables print as "-", so a failing row names the whole environment it ran in.
        SCOPED_TRACE (c.lcAll.value_or ("-") + " " + c.lcMessages.value_or ("-") + " " + c.lang.value_or ("-"));
        const ScopedLocaleEnvironment environment (c.lcAll, c.lcMessages, c.lang);
        EXPECT_EQ (qf::platform::getUserLanguage(), c.expected);
    }
}
} // namespace
