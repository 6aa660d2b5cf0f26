#pragma once

namespace krellix
{
// An axis-aligned box in virtual pixels. Boxes overlap only when they share area:
// touching edges do not count.
struct Box
{
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;

    bool overlaps (const Box& other) const noexcept
    {
        return x < other.x + other.w && other.x < x + w && y < other.y + other.h && other.y < y + h;
    }
};

struct Robot
{
    static constexpr float width = 8.0f, height = 11.0f;

    float x = 0.0f, y = 0.0f;
    bool alive = true;
    int faceX = 0; // -1, 0 or 1: the horizontal part of the last step
    int faceY = 0; // -1 or 1 once it has stepped vertically
    bool moving = false;
    int explosionTicks = 0;

    Box box() const noexcept { return { x, y, width, height }; }
};

struct Bullet
{
    float x = 0.0f, y = 0.0f; // centre
    float vx = 0.0f, vy = 0.0f;
    bool active = true;

    Box box() const noexcept { return { x - 1.5f, y - 1.5f, 3.0f, 3.0f }; }
};

struct Wall
{
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    bool isDoorBar = false; // closes the door the player came in through

    Box box() const noexcept { return { x, y, w, h }; }
};
} // namespace krellix
