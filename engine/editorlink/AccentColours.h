#pragma once

#include <juce_graphics/juce_graphics.h>

#include <atomic>

// A process-wide colour that one thread may set while others paint with it.
class AccentColour final
{
public:
    explicit AccentColour (juce::uint32 initialArgb) noexcept
        : argb (initialArgb)
    {
    }

    juce::Colour get() const noexcept { return juce::Colour (argb.load (std::memory_order_relaxed)); }
    void set (juce::Colour colour) noexcept { argb.store (colour.getARGB(), std::memory_order_relaxed); }

private:
    std::atomic<juce::uint32> argb;
};

// Shared by every instance in the process; the last constructed instance's settings win.
extern AccentColour accentColourPrimary;
extern AccentColour accentColourSecondary;

// Picks the colour pair of the outrun scheme or the plain one.
void applyAccentColours (bool outrunMode);
