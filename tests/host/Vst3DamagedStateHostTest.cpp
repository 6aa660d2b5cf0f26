#include "tests/host/LoadedPlugin.h"
#include "tests/support/HostileInput.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

#include <iostream>
#include <limits>

// Every state the built VST3 saves ends in the format wrapper's trailer: a zero, the
// wrapper's private data, their 64-bit size and "JUCEPrivateData". A damaged project file
// can hold anything there; the state loads or is refused, and the host keeps running.
namespace
{
const juce::String trailerIdentifier ("JUCEPrivateData");

// The size field and the identifier at the very end; with the zero in front, all that the
// trailer holds besides its private data.
constexpr size_t sizeAndIdentifierBytes = 8 + 15;
constexpr size_t trailerFrameBytes = 8 + sizeAndIdentifierBytes;

juce::MemoryBlock sizeField (juce::uint64 size)
{
    juce::MemoryOutputStream out;
    out.writeInt64 (static_cast<juce::int64> (size));
    return out.getMemoryBlock();
}

juce::MemoryBlock joined (std::initializer_list<juce::MemoryBlock> parts)
{
    juce::MemoryBlock result;

    for (const auto& part : parts)
        result.append (part.getData(), part.getSize());

    return result;
}

juce::MemoryBlock bytesOf (const juce::String& text) { return { text.toRawUTF8(), text.getNumBytesAsUTF8() }; }

// The plug-in's own state block at the start of a saved component state, and the rest.
struct SavedParts
{
    juce::MemoryBlock block, trailer;
};

SavedParts splitSaved (const juce::MemoryBlock& saved)
{
    const auto textLength = static_cast<size_t> (juce::ByteOrder::littleEndianInt (saved.begin() + 4));
    const auto blockSize = 8 + textLength + 1;
    return { { saved.getData(), blockSize }, { saved.begin() + blockSize, saved.getSize() - blockSize } };
}

// The plug-in's own state block for a preset of that name.
juce::MemoryBlock stateBlockNamed (const juce::String& name)
{
    return HostileInput::stateBlockAround (HostileInput::stateDocument (bytesOf (name)));
}

juce::String presetNameOf (const juce::XmlElement* state)
{
    return state != nullptr ? state->getStringAttribute ("PresetName") : "(no state)";
}

class Vst3DamagedState : public testing::Test
{
protected:
    void SetUp() override
    {
        instance = LoadedPlugin::createVst3Instance (48000.0, 512);
        ASSERT_NE (instance, nullptr);
        saved = LoadedPlugin::componentStateOf (*instance);
        ASSERT_GT (saved.getSize(), 8u + trailerFrameBytes);
        parts = splitSaved (saved);
        const auto identifierSize = trailerIdentifier.getNumBytesAsUTF8();
        ASSERT_GE (parts.trailer.getSize(), identifierSize);
        ASSERT_EQ (juce::MemoryBlock (parts.trailer.end() - identifierSize, identifierSize), bytesOf (trailerIdentifier));
    }

    std::unique_ptr<juce::XmlElement> pluginState() { return LoadedPlugin::pluginStateOf (*instance); }

    std::unique_ptr<juce::XmlElement> load (const juce::MemoryBlock& componentState)
    {
        const auto hostState = LoadedPlugin::withComponentState (*instance, componentState);
        instance->setStateInformation (hostState.getData(), static_cast<int> (hostState.getSize()));
        return pluginState();
    }

    TemporaryDataFolder dataFolder;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::MemoryBlock saved;
    SavedParts parts;
};

// The trailer's size field is the last eight bytes before the identifier.
juce::MemoryBlock withTrailerSize (const juce::MemoryBlock& trailer, juce::uint64 size)
{
    auto result = trailer;
    const auto field = sizeField (size);
    result.copyFrom (field.getData(), static_cast<int> (trailer.getSize() - sizeAndIdentifierBytes), field.getSize());
    return result;
}

TEST_F (Vst3DamagedState, TrailerOfTwentyThreeBytesWithAHugeSizeChangesNothing)
{
    const auto before = pluginState();
    ASSERT_NE (before, nullptr);

    for (const auto size : { juce::uint64 { 1 } << 31, juce::uint64 { sizeAndIdentifierBytes }, juce::uint64 { 0 } - 1 })
    {
        const auto state = joined ({ sizeField (size), bytesOf (trailerIdentifier) });
        ASSERT_EQ (state.getSize(), sizeAndIdentifierBytes);

        const auto after = load (state);
        ASSERT_NE (after, nullptr) << size;
        EXPECT_TRUE (after->isEquivalentTo (before.get(), false)) << size;
    }
}

// A size that does not fit in front of the identifier is ignored: the plug-in's own block
// before it still loads.
TEST_F (Vst3DamagedState, TrailerSizeThatDoesNotFitLeavesThePluginStateLoading)
{
    const auto block = stateBlockNamed ("Loaded");
    const juce::uint64 total = block.getSize() + parts.trailer.getSize();

    const struct
    {
        const char* what;
        juce::uint64 size;
    } cases[] = {
        { "2^31", juce::uint64 { 1 } << 31 },
        { "2^63", juce::uint64 { 1 } << 63 },
        { "2^64 - 1", juce::uint64 { 0 } - 1 },
        { "the whole state", total },
        { "everything in front of the size field", total - sizeAndIdentifierBytes },
        { "one byte more than fits", total - trailerFrameBytes + 1 },
    };

    for (const auto& damaged : cases)
    {
        SCOPED_TRACE (damaged.what);
        load (joined ({ stateBlockNamed ("Before"), parts.trailer }));
        EXPECT_EQ (presetNameOf (load (joined ({ block, withTrailerSize (parts.trailer, damaged.size) })).get()), "Loaded");
    }
}

// The wrapper keeps its own bypass switch in the private data. Its saved form comes back;
// other private data reads as not bypassed without being parsed (a tree that also says
// bypassed, one that claims two billion properties), and the plug-in's own block in front
// of it loads.
TEST_F (Vst3DamagedState, WrapperBypassComesOnlyFromItsOwnForm)
{
    auto* bypass = instance->getBypassParameter();
    ASSERT_NE (bypass, nullptr);

    bypass->setValueNotifyingHost (1.0f);
    const auto bypassedState = LoadedPlugin::componentStateOf (*instance);
    bypass->setValueNotifyingHost (0.0f);
    load (bypassedState);
    EXPECT_EQ (bypass->getValue(), 1.0f);

    juce::ValueTree moreThanBypass (trailerIdentifier);
    moreThanBypass.setProperty ("Bypass", true, nullptr);
    moreThanBypass.setProperty ("Other", 1, nullptr);
    juce::MemoryOutputStream parsedAsBypassed;
    moreThanBypass.writeToStream (parsedAsBypassed);

    juce::MemoryOutputStream hugeCount;
    hugeCount << trailerIdentifier;
    hugeCount.writeByte (0);
    hugeCount.writeCompressedInt (std::numeric_limits<int>::max());

    for (const auto* privateData : { &parsedAsBypassed, &hugeCount })
    {
        bypass->setValueNotifyingHost (1.0f);
        const auto state = joined ({ stateBlockNamed ("Loaded"), sizeField (0), privateData->getMemoryBlock(),
                                     sizeField (privateData->getDataSize()), bytesOf (trailerIdentifier) });
        EXPECT_EQ (presetNameOf (load (state).get()), "Loaded");
        EXPECT_EQ (bypass->getValue(), 0.0f);
    }
}

// The documents every reader refuses, behind the wrapper's real trailer: refused whole.
TEST_F (Vst3DamagedState, HostileDocumentsBehindTheTrailerAreRefused)
{
    const auto before = pluginState();
    ASSERT_NE (before, nullptr);

    for (const auto& document : HostileInput::refusedStateDocuments())
    {
        SCOPED_TRACE (document.what);
        const auto after = load (joined ({ HostileInput::stateBlockAround (document.bytes), parts.trailer }));
        ASSERT_NE (after, nullptr);
        EXPECT_TRUE (after->isEquivalentTo (before.get(), false));
    }
}

// A fixed table of damaged saved states: every truncation, every bit of the trailer flipped,
// and random damage anywhere. Each loads or is refused; the instance keeps answering and
// takes the undamaged state afterwards.
TEST_F (Vst3DamagedState, DamagedSavedStatesLoadOrAreRefused)
{
    std::vector<juce::MemoryBlock> damaged;

    for (size_t length = 0; length < saved.getSize(); ++length)
        damaged.emplace_back (saved.getData(), length);

    const auto trailerStart = parts.block.getSize();

    for (auto bit = trailerStart * 8; bit < saved.getSize() * 8; ++bit)
    {
        auto flipped = saved;
        flipped[bit / 8] = static_cast<char> (flipped[bit / 8] ^ (1 << (bit % 8)));
        damaged.push_back (flipped);
    }

    juce::Random random (0x24);

    for (int i = 0; i < 3000; ++i)
    {
        auto state = saved;

        for (int change = random.nextInt ({ 1, 5 }); --change >= 0;)
        {
            // Half of the damage hits the trailer, whose size field is the danger.
            const auto size = static_cast<int> (state.getSize());
            const auto start = random.nextBool() && static_cast<int> (trailerStart) < size ? static_cast<int> (trailerStart) : 0;
            const auto at = static_cast<size_t> (random.nextInt ({ start, size }));

            switch (random.nextInt (3))
            {
                case 0: state[at] = static_cast<char> (state[at] ^ (1 << random.nextInt (8))); break;
                case 1: state[at] = static_cast<char> (random.nextInt (256)); break;
                default: state.removeSection (at, static_cast<size_t> (random.nextInt ({ 1, 9 }))); break;
            }

            if (state.getSize() < 2)
                break;
        }

        damaged.push_back (state);
    }

    int loaded = 0;
    const auto before = pluginState();
    ASSERT_NE (before, nullptr);

    for (size_t index = 0; index < damaged.size(); ++index)
    {
        const auto after = load (damaged[index]);
        ASSERT_NE (after, nullptr) << index;

        if (! after->isEquivalentTo (before.get(), false))
            ++loaded;

        // Back to the starting point, so that the next state shows whether it loads.
        load (saved);
    }

    const auto restored = load (saved);
    ASSERT_NE (restored, nullptr);
    EXPECT_TRUE (restored->isEquivalentTo (before.get(), false));
    std::cout << "Damaged VST3 states: " << damaged.size() << ", " << loaded << " changed the state, the rest were refused\n";
}
} // namespace
