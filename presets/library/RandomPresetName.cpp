/*
 * Makes a preset name from one adjective and one noun, each drawn from its word list with the
 * shared bound and given a capital first character.
 */
#include "presets/library/RandomPresetName.h"

#include "presets/library/RandomPresetNameWords.h"

namespace
{
juce::String withCapitalFirstCharacter (const juce::String& word)
{
    // An empty word gives an empty result, because substring clamps its range.
    return word.substring (0, 1).toUpperCase() + word.substring (1);
}

juce::String drawWord (const juce::StringArray& words, juce::Random& random)
{
    // nextInt (999) returns 0 to 998.
    return withCapitalFirstCharacter (words[random.nextInt (presetNameWordBound)]);
}
} // namespace

juce::String createRandomPresetName()
{
    juce::Random random;
    return createRandomPresetName (random);
}

juce::String createRandomPresetName (juce::Random& random)
{
    const auto adjective = drawWord (presetNameAdjectives, random);
    const auto noun = drawWord (presetNameNouns, random);
    return adjective + " " + noun;
}
