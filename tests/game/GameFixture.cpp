/*
 * Builds the game with fake keys and links and drives it by calling its timer callback directly,
 * so tests advance in exact ticks.
 */
#include "tests/game/GameFixture.h"

GameFixture::GameFixture()
{
    // The raw pointer is taken before ownership moves into the game; it stays valid as long as
    // game lives.
    auto fakeKeys = std::make_unique<FakeKeyState>();
    keys = fakeKeys.get();
    game = std::make_unique<KrellixGame> (shared, links, std::move (fakeKeys));
}

void GameFixture::tick (int count)
{
    for (int i = 0; i < count; ++i)
        game->timerCallback();
}

void GameFixture::step (const std::vector<qf::platform::ArrowKey>& held)
{
    keys->hold (held);
    tick();
    keys->releaseAll();
}

void GameFixture::pressSpace() { EXPECT_TRUE (game->keyPressed (juce::KeyPress (juce::KeyPress::spaceKey))); }

void GameFixture::startEmptyGame (std::uint32_t seed)
{
    rules().startNewGame (seed);
    rules().robots.clear();
}
