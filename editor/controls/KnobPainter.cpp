/*
 * Draws the standard knob from a paint record. Each call first derives the positions of the text
 * box, ring, body and dot from the knob's width and the layout unit. It then draws the caption and
 * value if their box is inside the clip, and then the body, track, value arc and dot. When glow is
 * on, the body's shadow and the arc's glow go down before the shapes, so the shapes cover them.
 * glowRoom gives the paint room a knob needs so those shadows are not cut off at its edge.
 */
#include "editor/controls/KnobPainter.h"

#include "editor/ShadowPainter.h"
#include "editor/SharedInterface.h"
#include "editor/ThemeColours.h"
#include "engine/processor/VexmoorAudioProcessor.h"

#include <cmath>

namespace KnobPainter
{
namespace
{
constexpr auto twoPi = juce::MathConstants<float>::twoPi;
constexpr auto halfPi = juce::MathConstants<float>::halfPi;

juce::PathStrokeType thinStroke (float unit)
{
    // The stroke is a tenth of a unit wide.
    return { 0.1f * unit, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded };
}

// The body sits this many units inside the knob's area, the ring half a unit.
constexpr float bodyInset = 1.25f;

// The value arc's glow: its blur, and how far its ring grows before it is blurred.
int arcGlowRadius (float unit) { return (int) (0.5f * unit); }
// Both values are truncated to whole pixels, so a unit under 2 gives no glow blur.
int arcGlowSpread (float unit) { return (int) unit; }

// The body's shadow, dropped below it.
int bodyShadowRadius (float unit) { return (int) unit; }
int bodyShadowDrop (float unit) { return (int) (0.5f * unit); }

// The caption goes at the top of the box and the value text at its bottom, each in its own font
// from the shared context.
void drawTexts (juce::Graphics& g, const SharedInterface& shared, const qf::KnobPaintInfo& info, const StandardGeometry& geometry)
{
    const auto unit = shared.unit;

    g.setFont (shared.getFont (2, 1.25f * unit));
    g.setColour (brightTextColour);
    g.drawText (info.label, geometry.textBox, juce::Justification::centredTop, true);

    g.setFont (shared.getFont (1, unit));
    g.setColour (textColour);
    g.drawText (info.valueText, geometry.textBox, juce::Justification::centredBottom, true);
}

// Kept per knob between paints, so an unchanged knob draws its shadows without blurring.
struct KnobShadows
{
    ShadowPainter body;
    ShadowPainter valueArc;
};

void drawKnob (juce::Graphics& g, const SharedInterface& shared, const qf::KnobPaintInfo& info, const StandardGeometry& geometry,
               KnobShadows& shadows)
{
    const auto unit = shared.unit;
    const auto glow = shared.processor.glowRenderer;
    const auto stroke = thinStroke (unit);

    // The editor's frames often repaint only the glow's room around the ring: the shapes
    // inside it are then not drawn at all, only their glows.
    const auto ring = juce::Rectangle<float> (2.0f * geometry.arcRadius, 2.0f * geometry.arcRadius).withCentre (geometry.centre);
    // The test uses the ring grown by one unit, so the track, arc and dot, which sit on the ring,
    // fall inside it.
    const auto shapesShown = g.clipRegionIntersects (ring.expanded (unit).getSmallestIntegerContainer());

    juce::Path path;
    path.addEllipse (geometry.body);

    if (glow)
    {
        // A half-transparent shadow in the background colour, blurred by one unit, dropped half a
        // unit and not spread.
        shadows.body.setParameters (
            { backgroundColour.withAlpha ((juce::uint8) 0x80), bodyShadowRadius (unit), { 0, bodyShadowDrop (unit) }, 0 });
        // Rendered before the body is filled, so only the part that spills past the body stays
        // visible.
        shadows.body.render (g, path);
    }

    if (shapesShown)
    {
        g.setColour (panelColour);
        g.fillPath (path);
        g.setColour (backgroundColour);
        g.strokePath (path, stroke);

        path.clear();
        // The faint track covers the whole turn, from the start to the end angle.
        path.addCentredArc (geometry.centre.x, geometry.centre.y, geometry.arcRadius, geometry.arcRadius, 0.0f, info.startAngle,
                            info.endAngle, true);
        g.setColour (textColour.withAlpha ((juce::uint8) 0x40));
        g.strokePath (path, stroke);
    }

    path.clear();
    // For a bipolar knob this runs from the top centre (2 pi) to the current angle, in either
    // direction; otherwise it runs from the start angle.
    path.addCentredArc (geometry.centre.x, geometry.centre.y, geometry.arcRadius, geometry.arcRadius, 0.0f,
                        geometry.valueArcStart, info.angle, true);

    // The glow is rendered even when the shapes are clipped out, because it reaches past the
    // region tested above.
    if (glow)
    {
        shadows.valueArc.setParameters ({ info.accentColour, arcGlowRadius (unit), {}, arcGlowSpread (unit) });
        shadows.valueArc.render (g, path, stroke);
    }

    if (! shapesShown)
        return;

    g.setColour (info.accentColour);
    g.strokePath (path, stroke);

    path.clear();
    path.addEllipse (geometry.dot);
    g.setColour (brightTextColour);
    g.fillPath (path);
}
} // namespace

StandardGeometry computeStandardGeometry (const qf::KnobPaintInfo& info, float unit)
{
    const auto width = info.bounds.getWidth();
    // Clamped so a knob narrower than one unit gets zero sizes rather than negative ones.
    const auto ring = juce::jmax (width - unit, 0.0f);
    const auto bodySize = juce::jmax (ring - 1.5f * unit, 0.0f);
    const auto dotSize = 0.3f * unit;

    StandardGeometry geometry;
    geometry.textBox = { 0.0f, width - 0.5f * unit, width, 2.5f * unit };
    // Example with width 40 and unit 4: the ring is 36, the centre (20, 20) and the radius 18. The
    // body is 30 wide at (5, 5), so it shares that centre. The text box is { 0, 38, 40, 10 }.
    geometry.centre = { 0.5f * unit + ring / 2.0f, 0.5f * unit + ring / 2.0f };
    geometry.arcRadius = ring / 2.0f;
    geometry.body = { bodyInset * unit, bodyInset * unit, bodySize, bodySize };
    geometry.valueArcStart = info.style == qf::Knob::bipolarStyle ? twoPi : info.startAngle;

    // Knob angles run clockwise from twelve o'clock, but cos and sin count from three o'clock.
    // Taking off a quarter turn lines them up: at 2 pi the dot lands at (centre.x, centre.y -
    // radius), the top.
    const auto dotAngle = info.angle - halfPi;
    const auto dotCentre =
        geometry.centre.translated (geometry.arcRadius * std::cos (dotAngle), geometry.arcRadius * std::sin (dotAngle));
    geometry.dot = juce::Rectangle<float> (dotSize, dotSize).withCentre (dotCentre);
    return geometry;
}

int glowRoom (float unit)
{
    // The arc's glow reaches beyond the outer edge of the stroke, and the ring lies half a unit
    // inside the area.
    const auto arc = (float) ShadowPainter::getReachAtAnyScale (arcGlowRadius (unit), arcGlowSpread (unit)) +
                     0.5f * thinStroke (unit).getStrokeThickness() - 0.5f * unit;
    // The body's shadow reaches beyond its drop, and the body lies bodyInset units inside the
    // area.
    const auto body =
        (float) (ShadowPainter::getReachAtAnyScale (bodyShadowRadius (unit), 0) + bodyShadowDrop (unit)) - bodyInset * unit;
    // Rounded up, with one pixel to spare, from whichever of the two reaches further.
    return (int) std::ceil (juce::jmax (arc, body)) + 1;
}

qf::Knob::Painter createStandardPainter (SharedInterface& sharedInterface, bool drawLabels)
{
    // Mutable because rendering updates the kept shadows. The shared context is held by reference,
    // the shadows by value.
    return [&sharedInterface, drawLabels, shadows = KnobShadows {}] (juce::Graphics& g, const qf::KnobPaintInfo& info) mutable
    {
        const auto geometry = computeStandardGeometry (info, sharedInterface.unit);

        // The editor's frequent repaints above and beside a knob reach only its glow's room.
        if (drawLabels && info.label.isNotEmpty() && g.clipRegionIntersects (geometry.textBox.getSmallestIntegerContainer()))
            drawTexts (g, sharedInterface, info, geometry);

        // Any other style value gets only its texts.
        if (info.style == qf::Knob::standardStyle || info.style == qf::Knob::bipolarStyle)
            drawKnob (g, sharedInterface, info, geometry, shadows);
    };
}
} // namespace KnobPainter
