/*
 * Paints the editor in layers: the background around the level history, then the history, logo,
 * name, preset bar, favourite star, settings button, wordmark, captions, the three toggles and the
 * meters. Every size is in the unit of one hundredth of the width. paintOverChildren then lays the
 * grain over everything, passing the area whose grain the history already drew, and adds the
 * resize grip. getBareHistoryArea cuts the history's rectangle down to the band nothing else
 * covers. It uses the same area helpers as paint so the two stay in step.
 */
#include "editor/VexmoorAudioProcessorEditor.h"

#include "editor/ThemeColours.h"
#include "editor/painting/GrainTexture.h"
#include "engine/editorlink/AccentColours.h"
#include "engine/processor/VexmoorAudioProcessor.h"
#include "presets/browser/qf_PresetManager.h"

#include <cmath>

namespace
{
// These match getFont's style indices: 1 is light, 2 is book.
constexpr int lightStyle = 1;
constexpr int regularStyle = 2;

// Width over height of the maker's wordmark drawing.
constexpr float wordmarkAspectRatio = 7.633588f;

juce::Rectangle<float> boundsOf (const juce::Component& component) { return component.getBounds().toFloat(); }

// Starts half a unit right of the about button. With unit 9 and the button ending at x 45, the box
// starts at 49.5, sits 4.5 down and is 108 by 36.
juce::Rectangle<float> nameArea (const juce::Component& aboutButton, float unit)
{
    return { boundsOf (aboutButton).getRight() + 0.5f * unit, 0.5f * unit, 12.0f * unit, 4.0f * unit };
}

// One and a half units tall, centred on the preset bar, with its right edge two units from the
// editor's. With unit 9 it is 13.5 high, about 103.05 wide, and ends 18 pixels from the right.
juce::Rectangle<float> wordmarkArea (float editorWidth, juce::Rectangle<float> presetBar, float unit)
{
    const auto wordmarkWidth = 1.5f * unit * wordmarkAspectRatio;
    return { editorWidth - 2.0f * unit - wordmarkWidth, presetBar.getCentreY() - 0.75f * unit, wordmarkWidth, 1.5f * unit };
}

// Where the GAINS and STRENGTH captions start.
float captionTop (float editorHeight, float unit) { return 0.75f * editorHeight + 5.5f * unit; }

// One unit tall, with its bottom 0.2 units above the EXT button.
juce::Rectangle<float> sidechainLabelArea (const juce::Component& extButton, float unit)
{
    const auto extArea = boundsOf (extButton);
    return { extArea.getX(), extArea.getY() - 1.2f * unit, extArea.getWidth(), unit };
}

// The final true makes drawText cut long text with an ellipsis.
void drawCentredText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area)
{
    g.drawText (text, area, juce::Justification::centred, true);
}

// A toggle's fill when on, and its text when on and when off.
struct ToggleLook
{
    juce::Colour onFill;
    const char* onText;
    const char* offText;
};

// The logo's glow: a unit's blur.
int logoGlowRadius (float unit) { return static_cast<int> (unit); }

// The logo stretched to fill the area, with its glow under it.
void drawLogo (juce::Graphics& g, const juce::Path& logoPath, juce::Rectangle<float> area, float unit, ShadowPainter* glow)
{
    // An empty box, as with a logo that failed to load, draws nothing and avoids dividing by a
    // zero width or height.
    const auto box = logoPath.getBounds();

    if (box.isEmpty())
        return;

    auto logo = logoPath;
    // Moves the box to the origin, scales each axis on its own to the area, then moves it into
    // place. The logo's proportions are not kept.
    logo.applyTransform (juce::AffineTransform::translation (-box.getX(), -box.getY())
                             .scaled (area.getWidth() / box.getWidth(), area.getHeight() / box.getHeight())
                             .translated (area.getX(), area.getY()));

    // The glow is drawn before the fill so it lies underneath.
    if (glow != nullptr)
    {
        glow->setParameters ({ brightTextColour.withAlpha (0.8f), logoGlowRadius (unit), {}, 0 });
        glow->render (g, logo);
    }

    g.setColour (brightTextColour);
    g.fillPath (logo);
}

// The bar hides the history behind it; its dots mark the step-back and step-forward ends.
void drawPresetBar (juce::Graphics& g, juce::Rectangle<float> bar, float unit, const juce::String& presetName,
                    const juce::Font& font)
{
    g.setColour (backgroundColour);
    // Filled first, with corners of half a unit, so the bar hides what lies behind it.
    g.fillRoundedRectangle (bar, 0.5f * unit);
    g.setColour (textColour);
    g.drawRoundedRectangle (bar.reduced (0.2f * unit), 0.5f * unit, 0.1f * unit);

    // The dots are half a unit across and centred vertically. The left one starts a unit in; the
    // right one ends a unit from the right edge.
    const auto dotTop = bar.getCentreY() - 0.25f * unit;
    g.fillEllipse (bar.getX() + unit, dotTop, 0.5f * unit, 0.5f * unit);
    g.fillEllipse (bar.getRight() - 1.5f * unit, dotTop, 0.5f * unit, 0.5f * unit);

    // The name stays between the dots, cut with an ellipsis when it is longer.
    g.setColour (brightTextColour);
    g.setFont (font);
    drawCentredText (g, presetName, bar.reduced (2.0f * unit, 0.0f));
}

// Filled for a favourite, outlined otherwise; both brighten under the mouse.
void drawFavoriteStar (juce::Graphics& g, const juce::Path& starPath, juce::Rectangle<float> area, float unit, bool favorite,
                       bool hovered)
{
    auto star = starPath;
    // Scaled to fit inside the area without changing its proportions, and centred.
    star.applyTransform (star.getTransformToScaleToFit (area, true, juce::Justification::centred));

    if (favorite)
    {
        g.setColour (brightTextColour.withAlpha (hovered ? 1.0f : 0.85f));
        g.fillPath (star);
    }
    else
    {
        g.setColour (textColour.withAlpha (hovered ? 0.7f : 0.4f));
        // An outline 0.12 units wide.
        g.strokePath (star, juce::PathStrokeType (0.12f * unit, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
}

// Lit buttons read in the background colour on their accent; unlit ones in bright text on a dim fill.
void drawToggleButton (juce::Graphics& g, const juce::Button& button, const ToggleLook& look, const juce::Font& font,
                       float cornerSize)
{
    const auto bounds = boundsOf (button);
    const auto on = button.getToggleState();

    // An unlit toggle gets a 40 percent text-colour fill.
    g.setColour (on ? look.onFill : textColour.withAlpha (0.4f));
    g.fillRoundedRectangle (bounds, cornerSize);

    g.setColour (on ? backgroundColour : brightTextColour);
    g.setFont (font);
    drawCentredText (g, on ? look.onText : look.offText, bounds);
}
} // namespace

void VexmoorAudioProcessorEditor::paint (juce::Graphics& g)
{
    const auto u = unit;
    const auto width = static_cast<float> (getWidth());
    const auto height = static_cast<float> (getHeight());
    // The processor's glowRenderer setting decides whether the logo gets its glow.
    const auto glow = audioProcessor.glowRenderer;
    const auto regular = [this] (float size) { return sharedInterface->getFont (regularStyle, size); };

    // The history's picture holds the plain background under its curves, so the background is
    // filled only around it: the same pixels, for one pass over them less.
    const auto coveredByHistory = audioProcessor.animationPlayer ? updateLevelHistory (g) : juce::Rectangle<int>();
    {
        // Scoped so the exclusion ends before the history is drawn into coveredByHistory.
        const juce::Graphics::ScopedSaveState state (g);
        g.excludeClipRegion (coveredByHistory);
        g.fillAll (backgroundColour);
    }

    // Cleared on every paint, so paintOverChildren sees only what this paint records.
    grainedWithHistory = {};

    if (audioProcessor.animationPlayer)
        drawLevelHistory (g, coveredByHistory);

    // The logo sits half a unit inside the transparent about button.
    drawLogo (g, logoPath, boundsOf (*aboutButton).reduced (0.5f * u), u, glow ? &logoGlow : nullptr);

    g.setColour (brightTextColour);
    g.setFont (sharedInterface->getFont (lightStyle, 3.0f * u));
    g.drawText ("vexmoor", nameArea (*aboutButton, u), juce::Justification::centredLeft, true);

    drawPresetBar (g, presetBarBounds, u, audioProcessor.getCurrentPresetName(), regular (1.5f * u));

    const auto presetPath = presetManager->getCurrentPresetPath();
    // Filled only when a preset path exists and that preset is a favourite. The hover test ignores
    // the button's children.
    drawFavoriteStar (g, starPath, boundsOf (*favoriteButton).reduced (0.3f * u), u,
                      presetPath.isNotEmpty() && presetManager->isFavorite (presetPath), favoriteButton->isMouseOver (false));

    const auto settingsArea = boundsOf (*settingsButton);
    // Brighter while the pointer is over the settings button.
    g.setColour (textColour.withAlpha (settingsButton->isMouseOver (false) ? 0.6f : 0.4f));
    g.fillRoundedRectangle (settingsArea, 0.3f * u);
    g.setColour (brightTextColour);
    g.setFont (regular (u));
    drawCentredText (g, "SETTINGS", settingsArea);

    if (makerWordmark != nullptr)
        makerWordmark->drawWithin (g, wordmarkArea (width, presetBarBounds, u), juce::RectanglePlacement::centred, 1.0f);

    // With height 600 and unit 9, the captions start at y 499.5.
    const auto captionsTop = captionTop (height, u);
    g.setColour (textColour);
    g.setFont (regular (u));
    drawCentredText (g, "GAINS", { gainsLabelX, captionsTop, gainsLabelWidth, 1.5f * u });
    drawCentredText (g, "STRENGTH", { strengthLabelX, captionsTop, strengthLabelWidth, 1.5f * u });

    const auto buttonFont = regular (u);
    // EXT reads EXT on the primary accent when on and INT when off. LISTEN and BYPASS use the
    // secondary accent and keep their names in both states.
    drawToggleButton (g, *extButton, { accentColourPrimary.get(), "EXT", "INT" }, buttonFont, 0.3f * u);
    drawToggleButton (g, *listenButton, { accentColourSecondary.get(), "LISTEN", "LISTEN" }, buttonFont, 0.3f * u);

    g.setColour (brightTextColour);
    g.setFont (regular (0.9f * u));
    drawCentredText (g, "SIDECHAIN", sidechainLabelArea (*extButton, u));

    drawToggleButton (g, *bypassButton, { accentColourSecondary.get(), "BYPASS", "BYPASS" }, buttonFont, 0.3f * u);

    // The meters are drawn last, over the history.
    drawMeters (g);
}

void VexmoorAudioProcessorEditor::paintOverChildren (juce::Graphics& g)
{
    const auto u = unit;
    const auto width = static_cast<float> (getWidth());
    const auto height = static_cast<float> (getHeight());

    // Drawn over the children, so the controls get grain too.
    grainOverlay.draw (g, grainImage, getLocalBounds(), grainedWithHistory);

    // Three dots in an L near the bottom-right corner. With width 900 and unit 9, the column sits
    // at x 888.75 and the extra dot at 879.75.
    const auto gripX = width - 1.25f * u;
    const auto gripY = height - 1.25f * u;
    g.setColour (textColour.withAlpha (static_cast<juce::uint8> (0x80)));
    g.fillEllipse (gripX, gripY, 0.5f * u, 0.5f * u);
    g.fillEllipse (gripX, gripY - u, 0.5f * u, 0.5f * u);
    g.fillEllipse (gripX - u, gripY, 0.5f * u, 0.5f * u);
}

juce::Rectangle<int> VexmoorAudioProcessorEditor::getBareHistoryArea (juce::Rectangle<int> coveredByHistory) const
{
    const auto u = unit;
    auto bare = coveredByHistory;

    // Whatever is drawn over the history cuts the band off above or below it.
    const auto keepClearOf = [&bare] (juce::Rectangle<int> drawn)
    {
        if (! bare.intersects (drawn))
            return;

        if (drawn.getCentreY() < bare.getCentreY())
            bare.setTop (juce::jmin (bare.getBottom(), drawn.getBottom()));
        else
            bare.setBottom (juce::jmax (bare.getY(), drawn.getY()));
    };

    // The top row: the logo with its glow (the logo lies half a unit inside its button), the
    // name, the preset bar and the wordmark; the buttons are children.
    const auto logoGlowRoom = (int) std::ceil ((float) ShadowPainter::getReachAtAnyScale (logoGlowRadius (u), 0) - 0.5f * u);
    keepClearOf (aboutButton->getBounds().expanded (logoGlowRoom));
    keepClearOf (nameArea (*aboutButton, u).getSmallestIntegerContainer());
    keepClearOf (presetBarBounds.getSmallestIntegerContainer());
    keepClearOf (wordmarkArea ((float) getWidth(), presetBarBounds, u).getSmallestIntegerContainer());

    // Below: the meter block, the captions and the sidechain label, and whatever lies lower.
    const auto lowerDecor =
        juce::jmin (meterRepaintArea.getY(), sidechainLabelArea (*extButton, u).getSmallestIntegerContainer().getY(),
                    (int) captionTop ((float) getHeight(), u));
    // Everything from the highest of these three tops down to the editor's bottom is cut off.
    keepClearOf ({ 0, lowerDecor, getWidth(), getHeight() - lowerDecor });

    // Visible children, such as the knobs and sliders, are drawn over the history too.
    for (const auto* child : getChildren())
        if (child->isVisible())
            keepClearOf (child->getBounds());

    return bare;
}

// Built once in the constructor and kept for every paint.
void VexmoorAudioProcessorEditor::createGrainImage() { grainImage = GrainTexture::create(); }
