#pragma once

#include "editor/meters/MeterScale.h"

#include <juce_graphics/juce_graphics.h>

// Where the bars of one level meter go: rising from the bottom edge.
class LevelMeterGeometry final
{
public:
    LevelMeterGeometry (juce::Rectangle<float> meterBounds, float level) noexcept;

    int getBarCount() const noexcept { return barCount; }

    // Bar 1 is the lowest.
    juce::Rectangle<float> getBar (int index) const noexcept;

    // The span from the top of the highest bar to the bottom edge.
    juce::Rectangle<float> getLitArea() const noexcept;

private:
    juce::Rectangle<float> bounds;
    int barCount;
};

// Where the bars of one gain meter go: downward compression grows down from the threshold
// line, upward lift grows up from one pitch above it, and bars that would leave the meter
// are dropped.
class GainMeterGeometry final
{
public:
    GainMeterGeometry (juce::Rectangle<float> meterBounds, float gainDb, float thresholdProportion) noexcept;

    bool isDownward() const noexcept { return bars.downward; }
    int getBarCount() const noexcept { return bars.count; }
    float getThresholdY() const noexcept { return thresholdY; }

    // Calls fn with each bar that fits inside the meter.
    template <typename Fn>
    void forEachBar (Fn&& fn) const
    {
        if (bars.downward)
        {
            for (int i = 0; i < bars.count; ++i)
            {
                const auto top = thresholdY + MeterScale::barPitch * static_cast<float> (i);

                if (top + MeterScale::barHeight <= bounds.getBottom())
                    fn (barAt (top));
            }
        }
        else
        {
            for (int i = 1; i <= bars.count; ++i)
            {
                const auto top = thresholdY - MeterScale::barPitch * static_cast<float> (i);

                if (top >= bounds.getY())
                    fn (barAt (top));
            }
        }
    }

    // The span the bars may cover between the threshold line and the meter's edge.
    juce::Rectangle<float> getLitArea() const noexcept;

private:
    juce::Rectangle<float> barAt (float top) const noexcept
    {
        return { bounds.getX(), top, bounds.getWidth(), MeterScale::barHeight };
    }

    juce::Rectangle<float> bounds;
    MeterScale::GainBars bars;
    float thresholdY;
};
