#include "editor/ThemeColours.h"
#include "editor/views/AboutView.h"
#include "engine/editorlink/AccentColours.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/RecordingLinkOpener.h"
#include "tests/views/ViewTestSupport.h"
#include "tests/support/XErrors.h"

namespace
{
// Blending in the renderer may round a channel the other way.
testing::AssertionResult isColourNear (juce::Colour actual, juce::Colour expected)
{
    const auto near = [] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) <= 1; };

    if (near (actual.getRed(), expected.getRed()) && near (actual.getGreen(), expected.getGreen()) &&
        near (actual.getBlue(), expected.getBlue()) && actual.getAlpha() == expected.getAlpha())
        return testing::AssertionSuccess();

    return testing::AssertionFailure() << actual.toDisplayString (true) << " is not " << expected.toDisplayString (true);
}

// The pointer's press and hover states come from the framework's mouse sources, so the view
// sits in a window of its own and takes pointer events through that window.
class LinkButtonLookTest : public ViewTest
{
protected:
    LinkButtonLookTest() { countAndIgnoreXErrors(); }

    ~LinkButtonLookTest() override
    {
        if (editor.isOnDesktop())
            editor.removeFromDesktop();
    }

    // Hover is judged from where the display's pointer really is, so it is moved there too.
    void pointer (juce::Point<int> position, juce::ModifierKeys buttons)
    {
        juce::Desktop::setMousePosition (editor.localPointToGlobal (position));
        editor.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position.toFloat(), buttons,
                                            juce::MouseInputSource::defaultPressure, 0.0f, juce::Time::currentTimeMillis());
    }

    juce::Colour colourNextToIcon (AboutView& about, const juce::String& name)
    {
        // Inside the rounded face, left of the icon.
        const auto bounds = findButton (about, name)->getBounds();
        const auto image = about.createComponentSnapshot (about.getLocalBounds(), false);
        return image.getPixelAt (bounds.getX() + 3, bounds.getCentreY());
    }
};

TEST_F (LinkButtonLookTest, ButtonsLightUpUnderThePointerAndWhilePressed)
{
    AboutView about (shared, std::make_unique<RecordingLinkOpener>());
    showView (about, 900, 300);
    editor.addToDesktop (0);
    ASSERT_NE (editor.getPeer(), nullptr);
    MessageLoop::runFor (200);

    const auto resting = backgroundColour.overlaidWith (textColour.withAlpha ((juce::uint8) 0x80));
    const auto hovered = backgroundColour.overlaidWith (textColour.withAlpha ((juce::uint8) 0xBF));
    const auto mailCentre = findButton (about, "MAIL")->getBounds().getCentre();

    EXPECT_TRUE (isColourNear (colourNextToIcon (about, "MAIL"), resting));

    pointer (mailCentre, {});
    EXPECT_TRUE (isColourNear (colourNextToIcon (about, "MAIL"), hovered));
    EXPECT_TRUE (isColourNear (colourNextToIcon (about, "WEB"), resting));

    pointer (mailCentre, juce::ModifierKeys::leftButtonModifier);
    EXPECT_TRUE (isColourNear (colourNextToIcon (about, "MAIL"), accentColourPrimary.get()));

    pointer (mailCentre, {});
    EXPECT_TRUE (isColourNear (colourNextToIcon (about, "MAIL"), hovered));
}
} // namespace
