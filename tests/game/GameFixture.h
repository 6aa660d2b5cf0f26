#pragma once

#include "editor/SharedInterface.h"
#include "editor/game/KrellixGame.h"
#include "engine/processor/VexmoorAudioProcessor.h"
#include "tests/support/FakeKeyState.h"
#include "tests/support/RecordingLinkOpener.h"

#include <gtest/gtest.h>

// A game with faked arrow keys and links, driven tick by tick through its timer callback.
class GameFixture : public testing::Test
{
protected:
    GameFixture();

    krellix::Rules& rules() { return game->getRules(); }

    void tick (int count = 1);

    // Holds the keys for one tick, then lets go.
    void step (const std::vector<qf::platform::ArrowKey>& held);

    void pressSpace();

    // A game in progress with the given seed and no robots in the way.
    void startEmptyGame (std::uint32_t seed);

    VexmoorAudioProcessor processor;
    SharedInterface shared { processor, processor.parameters };
    RecordingLinkOpener links;
    FakeKeyState* keys = nullptr;
    std::unique_ptr<KrellixGame> game;
};
