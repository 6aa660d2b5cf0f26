#pragma once

#include "engine/platform/KeyState.h"

#include <set>
#include <vector>

// Arrow keys that a test holds down and lets go of.
class FakeKeyState final : public qf::platform::KeyState
{
public:
    bool isArrowKeyDown (qf::platform::ArrowKey key) override { return held.count (key) > 0; }

    void hold (const std::vector<qf::platform::ArrowKey>& keys) { held = { keys.begin(), keys.end() }; }
    void releaseAll() { held.clear(); }

private:
    std::set<qf::platform::ArrowKey> held;
};
