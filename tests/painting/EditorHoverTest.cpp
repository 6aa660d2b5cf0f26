/*
 * Checks that the favourite star and the settings button paint brighter under the mouse, with the
 * editor shown in a real desktop window. Each hover moves the X pointer, then sends the peer a
 * mouse event. A snapshot is then compared with the theme colour blended over the background, once
 * with the preset as a favourite and once without.
 */
#include "editor/ThemeColours.h"
#include "presets/browser/qf_PresetManager.h"
#include "tests/painting/EditorPaintingFixture.h"
#include "tests/support/XErrors.h"

namespace
{
// The editor in a window of its own, so the mouse can be over its buttons.
class EditorHover : public EditorPainting
{
protected:
    EditorHover() { countAndIgnoreXErrors(); }

    // This runs before the base destructor resets editor, so the native window is taken down while
    // the component still exists.
    ~EditorHover() override
    {
        if (editor != nullptr)
            editor->removeFromDesktop();
    }

    void showOnDesktop()
    {
        auto& window = openEditor (900);
        window.setTopLeftPosition (40, 40);
        // Zero asks for no style flags; this gives the editor the native peer that moveMouseTo
        // needs.
        window.addToDesktop (0);
        window.setVisible (true);
    }

    // The framework reads the pointer's live position back from the X server, so the pointer
    // itself moves before the window hears of it.
    void moveMouseTo (juce::Point<int> position)
    {
        auto* peer = editor->getPeer();
        ASSERT_NE (peer, nullptr);
        juce::Desktop::setMousePosition (editor->localPointToGlobal (position));
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position.toFloat(), {},
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
    }

    // The brightest pixel in the area.
    static float brightest (const juce::Image& picture, juce::Rectangle<int> area)
    {
        // Brightness runs from 0 to 1, so 0 is the floor; an empty area returns 0.
        auto result = 0.0f;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                result = juce::jmax (result, picture.getPixelAt (x, y).getBrightness());

        return result;
    }
};

TEST_F (EditorHover, StarAndSettingsBrightenUnderTheMouse)
{
    showOnDesktop();
    auto& browser = editor->getPresetManager();
    const auto presetPath = browser.getCurrentPresetPath();
    ASSERT_TRUE (presetPath.isNotEmpty());

    const auto starArea = editor->findChildWithID ("FAVORITE")->getBounds();
    const auto settingsArea = editor->findChildWithID ("SETTINGS")->getBounds();
    // Three pixels in from the button's left edge, on its middle row; away lies outside both
    // buttons.
    const auto settingsFill = juce::Point<int> (settingsArea.getX() + 3, settingsArea.getCentreY());
    const juce::Point<int> away { 450, 120 };

    struct Case
    {
        bool favorite;
        juce::Colour plain, hovered;
    };

    // Outline 0.4 -> 0.7 of the text colour, filled star 0.85 -> 1.0 of the bright text colour.
    for (const auto& c : { Case { false, textColour.withAlpha (0.4f), textColour.withAlpha (0.7f) },
                           Case { true, brightTextColour.withAlpha (0.85f), brightTextColour.withAlpha (1.0f) } })
    {
        SCOPED_TRACE (c.favorite ? "favourite" : "not a favourite");

        // Toggled only when the stored state differs, so each case starts in its own state
        // whatever earlier runs left behind.
        if (browser.isFavorite (presetPath) != c.favorite)
            browser.toggleFavorite (presetPath);

        // Moving away first makes sure the plain picture has no hover left over from the previous
        // case.
        moveMouseTo (away);
        const auto plain = snapshot();
        moveMouseTo (starArea.getCentre());
        const auto hovered = snapshot();

        // Tolerance 0.06 in brightness on a 0 to 1 scale; plain and hovered are each checked
        // against their own blend.
        EXPECT_NEAR (brightest (plain, starArea), backgroundColour.overlaidWith (c.plain).getBrightness(), 0.06f);
        EXPECT_NEAR (brightest (hovered, starArea), backgroundColour.overlaidWith (c.hovered).getBrightness(), 0.06f);
    }

    moveMouseTo (away);
    // The settings fill goes from 0.4 to 0.6 of the text colour when hovered.
    EXPECT_TRUE (isNear (snapshot().getPixelAt (settingsFill.x, settingsFill.y),
                         backgroundColour.overlaidWith (textColour.withAlpha (0.4f))));
    moveMouseTo (settingsFill);
    EXPECT_TRUE (isNear (snapshot().getPixelAt (settingsFill.x, settingsFill.y),
                         backgroundColour.overlaidWith (textColour.withAlpha (0.6f))));
}
} // namespace
