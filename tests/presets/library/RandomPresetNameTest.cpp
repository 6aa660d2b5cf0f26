/*
 * Checks createRandomPresetName against its two word lists. Every name must be a listed adjective,
 * a space and a listed noun, each starting with a capital letter. The last entry of either list
 * must never be drawn. Seeded juce::Random objects make the draws repeatable, and the last test
 * uses the overload that seeds itself.
 */
#include "presets/library/RandomPresetName.h"
#include "presets/library/RandomPresetNameWords.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Upper-cases only the first character, e.g. "bass" becomes "Bass"; an empty word stays empty.
juce::String capitalised (const juce::String& word) { return word.substring (0, 1).toUpperCase() + word.substring (1); }

// Where each capitalised word first occurs in its list.
std::map<juce::String, int> firstIndices (const juce::StringArray& words)
{
    std::map<juce::String, int> indices;

    // Walking from the end lets an earlier duplicate overwrite a later one, so each word keeps its
    // first index.
    for (int index = words.size(); --index >= 0;)
        indices[capitalised (words[index])] = index;

    return indices;
}

TEST (RandomPresetName, AdjectiveAndNounEachWithACapitalFirstLetter)
{
    const auto adjectives = firstIndices (presetNameAdjectives);
    const auto nouns = firstIndices (presetNameNouns);
    juce::Random random (1234);
    int threeWordNames = 0;

    for (int draw = 0; draw < 5000; ++draw)
    {
        const auto name = createRandomPresetName (random);
        SCOPED_TRACE (name);

        const auto adjective = name.upToFirstOccurrenceOf (" ", false, false);
        // Everything after the first space counts as the noun, because a noun entry may hold a
        // space of its own; that gives three-word names whose last word stays lower case.
        const auto noun = name.fromFirstOccurrenceOf (" ", false, false);
        ASSERT_TRUE (adjectives.count (adjective) == 1);
        ASSERT_TRUE (nouns.count (noun) == 1);
        EXPECT_TRUE (juce::CharacterFunctions::isUpperCase (adjective[0]));
        EXPECT_TRUE (juce::CharacterFunctions::isUpperCase (noun[0]));

        const auto words = juce::StringArray::fromTokens (name, " ", {}).size();
        ASSERT_TRUE (words == 2 || words == 3);

        if (words == 3)
        {
            ++threeWordNames;
            EXPECT_TRUE (juce::CharacterFunctions::isLowerCase (noun.fromFirstOccurrenceOf (" ", false, false)[0]));
        }
    }

    EXPECT_GT (threeWordNames, 0);
}

TEST (RandomPresetName, NeverDrawsTheLastEntryOfEitherList)
{
    ASSERT_EQ (presetNameAdjectives.size(), 1000);
    ASSERT_EQ (presetNameNouns.size(), 1000);

    const auto adjectives = firstIndices (presetNameAdjectives);
    const auto nouns = firstIndices (presetNameNouns);
    // These checks confirm that the entries at 999 appear nowhere earlier, so an index of 999
    // could only come from drawing them.
    ASSERT_EQ (adjectives.at (capitalised (presetNameAdjectives[999])), 999);
    ASSERT_EQ (nouns.at (capitalised (presetNameNouns[999])), 999);

    juce::Random random (99);
    int highestAdjective = 0;
    int highestNoun = 0;

    for (int draw = 0; draw < 100000; ++draw)
    {
        const auto name = createRandomPresetName (random);
        highestAdjective = juce::jmax (highestAdjective, adjectives.at (name.upToFirstOccurrenceOf (" ", false, false)));
        highestNoun = juce::jmax (highestNoun, nouns.at (name.fromFirstOccurrenceOf (" ", false, false)));
    }

    // Over 100000 draws the highest index seen is 998 for both lists, so each draw stops one short
    // of the list size.
    EXPECT_EQ (highestAdjective, 998);
    EXPECT_EQ (highestNoun, 998);
}

TEST (RandomPresetName, FreshlySeededNameIsNeverEmpty)
{
    for (int draw = 0; draw < 100; ++draw)
    {
        const auto name = createRandomPresetName();
        // Two non-empty words around a space need at least three characters.
        EXPECT_TRUE (name.contains (" ")) << name;
        EXPECT_GE (name.length(), 3) << name;
    }
}
} // namespace
