#include "editor/meters/LevelHistoryCurve.h"

#include <algorithm>

LevelHistoryCurve::LevelHistoryCurve (float editorWidth, float editorHeight, float unit) noexcept
    : width (editorWidth)
    , height (editorHeight)
    , baseline (0.5f * editorHeight + 4.0f * unit)
    , amplitude (0.45f * editorHeight)
{
}

LevelHistoryCurve::Vertices LevelHistoryCurve::makeVertices (const float* points, int numPoints) const
{
    Vertices vertices;
    vertices.reserve ((size_t) numPoints + 2);
    vertices.emplace_back (0.0f, baseline);

    const auto step = width / static_cast<float> (numPoints);

    for (int i = 0; i < numPoints; ++i)
        vertices.emplace_back (static_cast<float> (i) * step, juce::jlimit (0.0f, height, baseline - amplitude * points[i]));

    vertices.emplace_back (width, baseline);
    return vertices;
}

std::vector<juce::Path> LevelHistoryCurve::makeAreaSlabs (const Vertices& vertices) const
{
    std::vector<juce::Path> slabs;
    const auto last = vertices.size() - 1;

    for (size_t first = 0; first < last; first += segmentsPerPiece)
    {
        const auto end = std::min (last, first + segmentsPerPiece);
        juce::Path slab;
        slab.startNewSubPath (vertices[first].x, baseline);

        for (auto i = first; i <= end; ++i)
            slab.lineTo (vertices[i]);

        slab.lineTo (vertices[end].x, baseline);
        slab.closeSubPath();
        slabs.push_back (std::move (slab));
    }

    return slabs;
}

std::vector<juce::Path> LevelHistoryCurve::makeLinePieces (const Vertices& vertices)
{
    std::vector<juce::Path> pieces;
    const auto last = vertices.size() - 1;

    for (size_t first = 0; first < last; first += segmentsPerPiece)
    {
        const auto start = first == 0 ? first : first - 1;
        const auto end = std::min (last, first + segmentsPerPiece);
        juce::Path piece;
        piece.startNewSubPath (vertices[start]);

        for (auto i = start + 1; i <= end; ++i)
            piece.lineTo (vertices[i]);

        pieces.push_back (std::move (piece));
    }

    return pieces;
}
