#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

// How a shadow or glow looks: its colour, blur radius and offset, and its spread: how far
// the path's bounds grow on every side (the path is scaled to them) before it is filled or
// stroked and blurred; all in logical pixels.
struct ShadowParameters
{
    juce::Colour colour;
    int radius = 0;
    juce::Point<int> offset;
    int spread = 0;
};

// Draws a soft shadow under a filled or stroked path. The blurred mask is kept and drawn
// again while the path, stroke, radius, spread and pixel scale stay the same, so frequent
// repaints of an unchanged shape cost one image draw. Colour and offset are applied when
// drawing and never cause a new blur. Message thread only; copies share the kept mask.
class ShadowPainter final
{
public:
    ShadowPainter() = default;
    explicit ShadowPainter (const ShadowParameters& parametersToUse);

    void setParameters (const ShadowParameters& newParameters);
    const ShadowParameters& getParameters() const noexcept { return parameters; }

    // The shadow of the filled path.
    void render (juce::Graphics& g, const juce::Path& path);
    // The shadow of the path stroked with the given stroke.
    void render (juce::Graphics& g, const juce::Path& path, const juce::PathStrokeType& stroke);
    // The shadow of a filled rectangle, for one that changes often: its blur is worked out along
    // each side and multiplied, not filled and blurred whole. Its levels may differ by a step
    // or two from those of the same rectangle given as a path.
    void renderRectangle (juce::Graphics& g, juce::Rectangle<float> rectangle);

    // Makes each mask only as large as the clip needs, for a shape drawn into a small part of
    // a large one (a changing shape, blurred anew each time anyway); a kept mask then also
    // needs the same clip.
    void setMaskLimitedToClip (bool shouldLimit) { limitedToClip = shouldLimit; }

    // How far beyond a shape its shadow can colour pixels, in logical pixels, when drawn at the
    // given pixel scale: the blur, the spread and the rounding to mask pixels.
    static int getReach (int radius, int spread, float scale);
    // The same at any pixel scale from 1 to 4, for areas worked out before the paint that
    // knows the scale.
    static int getReachAtAnyScale (int radius, int spread);

    // How many masks were blurred so far; lets tests see the cache at work.
    int getBlurCount() const noexcept { return blurCount; }

private:
    struct MaskKey
    {
        juce::Path path;
        std::optional<juce::PathStrokeType> stroke;
        bool rectangle = false;
        int radius = 0;
        int spread = 0;
        float scale = 1.0f;
        juce::Rectangle<int> limit; // where the shadow is drawn, in the path's coordinates; empty: anywhere

        bool operator== (const MaskKey& other) const;
    };

    void renderShape (juce::Graphics& g, const juce::Path& path, const std::optional<juce::PathStrokeType>& stroke,
                      bool rectangle);
    void makeMask (const MaskKey& key);
    void makeColouredMask();
    void makeColourLevels (int steps);

    ShadowParameters parameters;
    bool limitedToClip = false;

    std::optional<MaskKey> maskKey;
    juce::Image mask;
    juce::Point<int> maskOrigin; // the mask's top-left corner in mask pixels
    juce::Point<int> maskSize;   // the part of the (possibly larger, reused) mask image in use
    int maskReduction = 1;       // physical pixels per mask pixel
    juce::Image colouredMask;    // the mask in the shadow's colour, for drawing at whole pixels
    std::optional<juce::Colour> colouredMaskColour;
    std::vector<juce::PixelARGB> colourLevels; // the colour at each alpha level, in whole or sixteenth steps
    std::optional<juce::Colour> colourLevelsColour;
    int blurCount = 0;
};
