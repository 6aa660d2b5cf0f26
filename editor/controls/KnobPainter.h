#pragma once

#include "editor/controls/Knob.h"

class SharedInterface;

// The look of every knob in the editor: caption and value below a round body, a faint
// track over the whole turn, the value arc in the knob's accent colour and a dot at the
// current angle, with soft shadows when glow is switched on.
namespace KnobPainter
{
// Where the standard painter draws, from the knob's width and the layout unit. The knob is a
// square at the top of its bounds; its text sits below it.
struct StandardGeometry
{
    juce::Rectangle<float> textBox;
    juce::Point<float> centre;
    float arcRadius = 0.0f;
    juce::Rectangle<float> body;
    float valueArcStart = 0.0f;
    juce::Rectangle<float> dot;
};

StandardGeometry computeStandardGeometry (const qf::KnobPaintInfo& info, float unit);

// How far beyond the knob's area the value arc's glow and the body's shadow reach, in whole
// pixels: the reach of each beyond its stroke or its drop, less how far the ring and the body
// lie inside the area, with a pixel to spare.
int glowRoom (float unit);

// The shared context must outlive every knob that holds the painter. Each knob keeps its own
// copy, with its own kept shadows.
qf::Knob::Painter createStandardPainter (SharedInterface& sharedInterface, bool drawLabels);
} // namespace KnobPainter
