#pragma once

// Height of the preset browser's and its windows' texts: englishScale units for English
// and when the user's language cannot be told, one unit for every other language, whose
// words run longer. Asks the platform on every call, so a change shows on the next paint.
float getLanguageTextHeight (float unit, float englishScale);
