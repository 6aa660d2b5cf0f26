/*
 * Returns the text height from the platform's user language, and treats an empty answer as
 * English.
 */
#include "presets/browser/BrowserTextHeight.h"

#include "engine/platform/UserLanguage.h"

float getLanguageTextHeight (float unit, float englishScale)
{
    auto language = qf::platform::getUserLanguage();

    if (language.isEmpty())
        language = "en";

    return language == "en" ? englishScale * unit : unit;
}
