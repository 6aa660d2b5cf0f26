/*
 * Works out the editor's size rules and the bounds of every control at a given size. openingBounds
 * and nearestAllowedBounds return sizes that isAllowedSize accepts, and compute places each
 * control in units of one hundredth of that width: horizontal positions are sums of units and
 * gaps, vertical ones offsets from three quarters of the height.
 */
#include "editor/EditorLayout.h"

#include <cmath>

namespace
{
// The wordmark's width over its height.
constexpr float wordmarkAspect = 1000.0f / 131.0f;

// Each value is cast on its own, so a right edge of floor(x) + floor(width) can fall one short of
// floor(x + width): x = 1.6, width = 1.6 gives 2, not 3.
juce::Rectangle<int> truncated (float x, float y, float width, float height) noexcept
{
    return { (int) x, (int) y, (int) width, (int) height };
}

// Nearest integer, halves to the even neighbour (the default floating-point rounding).
int roundedToEven (float value) noexcept { return (int) std::nearbyint (value); }

juce::Rectangle<int> roundedToEven (float x, float y, float width, float height) noexcept
{
    return { roundedToEven (x), roundedToEven (y), roundedToEven (width), roundedToEven (height) };
}
} // namespace

juce::Rectangle<int> EditorLayout::openingBounds (int storedWidth) noexcept
{
    // A stored width of 100 opens at 600 by 200; one of 1000 opens at 1000 by 333, with the third
    // truncated.
    const auto width = juce::jlimit (minimumWidth, maximumWidth, storedWidth);
    return { width, (int) ((float) width / 3.0f) };
}

bool EditorLayout::isAllowedSize (int width, int height) noexcept
{
    const auto withinLimits =
        width >= minimumWidth && width <= maximumWidth && height >= minimumHeight && height <= maximumHeight;
    // At width 1000, heights 333 (999) and 334 (1002) pass, but 335 (1005) does not.
    return withinLimits && 3 * height >= width - 2 && 3 * height <= width + 2;
}

juce::Rectangle<int> EditorLayout::nearestAllowedBounds (int width, int height) noexcept
{
    if (isAllowedSize (width, height))
        return { width, height };

    const auto limitedWidth = juce::jlimit (minimumWidth, maximumWidth, width);
    const auto limitedHeight = juce::jlimit (minimumHeight, maximumHeight, height);

    // Too wide for its height: the height decides; otherwise the width does, with the third
    // rounded up as the VST3 view's size check rounds it.
    if (limitedWidth > 3 * limitedHeight)
        return { 3 * limitedHeight, limitedHeight };

    // 1000 by 500 becomes 1000 by 334. 2000 by 500 limits to 1800 by 500, which is too wide, so it
    // becomes 1500 by 500. Here limitedWidth is at most 3 * limitedHeight, so the height never
    // passes its limit.
    return { limitedWidth, (limitedWidth + 2) / 3 };
}

EditorLayout EditorLayout::compute (int width, int height) noexcept
{
    const auto W = (float) width;
    const auto H = (float) height;
    // The gap g comes to (100u - 88u) / 6 = 2u, above its 0.25u floor for any positive width. At
    // 1200 by 400, u = 12 and g = 24.
    const auto u = W * 0.01f;
    const auto g = juce::jmax (0.25f * u, (W - 88.0f * u) / 6.0f);
    const auto wholeUnit = (int) u;
    // Large knobs (9u high) and small ones (7u high) both centre at 0.75H + 2u, which is 324 at
    // 1200 by 400.
    const auto largeKnobY = 0.75f * H - 2.5f * u;
    const auto smallKnobY = 0.75f * H - 1.5f * u;
    const auto presetBarX = (W - 30.0f * u) / 2.0f;
    const auto bypassX = W - 1.5f * u * wordmarkAspect - 4.0f * u - 5.33f * u;

    EditorLayout layout;
    layout.unit = u;

    layout.presetManager = { width, height };
    layout.aboutButton = roundedToEven (u, 0.5f * u, 8.0f * u, 4.0f * u);
    layout.presetBar = { presetBarX, u, 30.0f * u, 3.0f * u };
    layout.prevArrow = { presetBarX, u, 3.0f * u, 3.0f * u };
    layout.nextArrow = { presetBarX + 27.0f * u, u, 3.0f * u, 3.0f * u };
    layout.favoriteButton = truncated (presetBarX + 30.0f * u, 1.5f * u, 2.5f * u, 2.0f * u);
    layout.bypassButton = truncated (bypassX, 1.5f * u, 5.33f * u, 2.0f * u);
    layout.settingsButton = truncated (bypassX - u - 5.33f * u, 1.5f * u, 5.33f * u, 2.0f * u);

    layout.inputKnob = truncated (8.5f * u, largeKnobY, 7.0f * u, 9.0f * u);
    layout.depthKnob = truncated (15.5f * u + g, largeKnobY, 7.0f * u, 9.0f * u);
    layout.timeKnob = truncated (20.5f * u + 2.0f * g, largeKnobY, 7.0f * u, 9.0f * u);
    layout.lowKnob = truncated (27.5f * u + 3.0f * g, smallKnobY, 5.0f * u, 7.0f * u);
    layout.midKnob = truncated (33.5f * u + 3.0f * g, smallKnobY, 5.0f * u, 7.0f * u);
    layout.highKnob = truncated (39.5f * u + 3.0f * g, smallKnobY, 5.0f * u, 7.0f * u);

    layout.meterBlock = { 44.5f * u + 4.0f * g, 0.75f * H - 3.25f * u, 22.5f * u, 8.5f * u };
    const auto sliderY = 0.75f * H - 1.75f * u;
    layout.lowThresholdSlider = truncated (layout.meterBlock.getX() + 7.1f * u, sliderY, 2.3f * u, 6.0f * u);
    layout.midThresholdSlider = truncated (layout.meterBlock.getX() + 10.1f * u, sliderY, 2.3f * u, 6.0f * u);
    layout.highThresholdSlider = truncated (layout.meterBlock.getX() + 13.1f * u, sliderY, 2.3f * u, 6.0f * u);

    layout.downKnob = truncated (67.0f * u + 5.0f * g, smallKnobY, 5.0f * u, 7.0f * u);
    layout.upKnob = truncated (73.0f * u + 5.0f * g, smallKnobY, 5.0f * u, 7.0f * u);
    layout.outputKnob = truncated (78.0f * u + 6.0f * g, largeKnobY, 7.0f * u, 9.0f * u);

    layout.extButton = truncated (2.0f * u, 0.75f * H - 1.25f * u, 4.5f * u, 2.0f * u);
    layout.listenButton = truncated (2.0f * u, 0.75f * H + 1.25f * u, 4.5f * u, 2.0f * u);
    // Uses the truncated unit so the resizer is a whole-pixel square in the bottom-right corner:
    // 24 pixels at width 1200.
    layout.resizer = { width - 2 * wholeUnit, height - 2 * wholeUnit, 2 * wholeUnit, 2 * wholeUnit };

    // Spans the low knob's left edge to the high knob's right edge. The strength label below spans
    // the down knob to the up knob.
    layout.gainsLabelX = 27.5f * u + 3.0f * g;
    layout.gainsLabelWidth = 17.0f * u;
    layout.strengthLabelX = 67.0f * u + 5.0f * g;
    layout.strengthLabelWidth = 11.0f * u;

    layout.historyRepaintArea = { 0, 0, width, (int) (0.5f * H + 5.0f * u) };

    const auto& meter = layout.meterBlock;
    // At 1200 by 400, the block at 630, 261, 270 by 102 rounds unchanged and grows by 12 on each
    // side to 618, 249, 294 by 126.
    const auto roundedMeter = roundedToEven (meter.getX(), meter.getY(), meter.getWidth(), meter.getHeight());
    layout.meterRepaintArea = roundedMeter.expanded (wholeUnit);
    return layout;
}
