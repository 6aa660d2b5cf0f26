/*
 * Tests the about view on its own at chosen sizes, with a RecordingLinkOpener recording links
 * instead of opening them. It checks the layout at 900 × 300, when the system information appears,
 * the exact credit, system and mail texts, the links the three buttons open, and which clicks
 * close the view. A separate test checks the three SVG link icons.
 */
#include "BinaryData.h"
#include "editor/ThemeColours.h"
#include "editor/views/AboutView.h"
#include "tests/support/RecordingLinkOpener.h"
#include "tests/views/ViewTestSupport.h"

namespace
{
class AboutViewTest : public ViewTest
{
protected:
    // Each call builds a fresh view. links is taken before the opener moves into the view, so it
    // points at the opener that view owns; the assignment destroys the previous view together with
    // its opener.
    AboutView& openView (int width = 900, int height = 300)
    {
        auto opener = std::make_unique<RecordingLinkOpener>();
        links = opener.get();
        view = std::make_unique<AboutView> (shared, std::move (opener));
        showView (*view, width, height);
        return *view;
    }

    // The view counts as open while it is still a child of the fixture's editor.
    bool isOpen() const { return view->getParentComponent() == &editor; }

    std::unique_ptr<AboutView> view;
    RecordingLinkOpener* links = nullptr;
};

// Built from JUCE's host and system queries, so the expected text matches the machine the test
// runs on. Lines end in CRLF, and an empty line follows the host name.
const juce::String expectedSystemInfo()
{
    return "Plugin Type: Undefined\r\n"
           "Host Name: " +
           juce::String (juce::PluginHostType().getHostDescription()) +
           "\r\n"
           "\r\n"
           "Operating System: " +
           juce::SystemStats::getOperatingSystemName() +
           "\r\n"
           "Device Description: " +
           juce::SystemStats::getDeviceDescription() +
           "\r\n"
           "CPU: " +
           juce::SystemStats::getCpuModel() + "\r\n";
}

// Anything drawn over the plain background.
bool hasText (const juce::Image& picture)
{
    // Any pixel unlike the background counts, so any drawing, not only text, makes this true.
    for (auto y = 0; y < picture.getHeight(); ++y)
        for (auto x = 0; x < picture.getWidth(); ++x)
            if (picture.getPixelAt (x, y) != backgroundColour)
                return true;

    return false;
}

TEST (LinkIcons, AreBlackDrawingsOnASquareBox)
{
    struct Icon
    {
        const char* data;
        int size;
    };

    for (const auto& [data, size] : { Icon { BinaryData::globe_svg, BinaryData::globe_svgSize },
                                      Icon { BinaryData::envelope_svg, BinaryData::envelope_svgSize },
                                      Icon { BinaryData::speech_bubble_svg, BinaryData::speech_bubble_svgSize } })
    {
        const auto xml = juce::parseXML (juce::String::fromUTF8 (data, size));
        ASSERT_NE (xml, nullptr);
        // Each icon must declare a 256 by 256 viewBox and draw inside it.
        EXPECT_EQ (xml->getStringAttribute ("viewBox"), "0 0 256 256");

        auto icon = juce::Drawable::createFromImageData (data, (size_t) size);
        ASSERT_NE (icon, nullptr);
        EXPECT_TRUE (juce::Rectangle<float> (0.0f, 0.0f, 256.0f, 256.0f).contains (icon->getDrawableBounds()));
        // replaceColour reports whether it changed anything, so true then false shows that the
        // drawing uses black and that the first call recoloured all of it.
        EXPECT_TRUE (icon->replaceColour (juce::Colours::black, juce::Colours::red));
        EXPECT_FALSE (icon->replaceColour (juce::Colours::black, juce::Colours::red));
    }
}

TEST_F (AboutViewTest, LaysOutTheGameAndTheButtonsAt900By300)
{
    auto& about = openView();

    struct Case
    {
        const char* name;
        juce::Rectangle<int> bounds;
    };

    const Case cases[] {
        { "DISCORD", { 562, 225, 36, 36 } },
        { "WEB", { 608, 225, 36, 36 } },
        { "MAIL", { 652, 225, 36, 36 } },
    };

    for (const auto& [name, bounds] : cases)
    {
        auto* button = findButton (about, name);
        ASSERT_NE (button, nullptr) << name;
        EXPECT_EQ (button->getBounds(), bounds) << name;
        // Each button is expected at alpha 0, fully transparent.
        EXPECT_EQ (button->getAlpha(), 0.0f) << name;
    }

    // The first child fills the left 522 pixels at full height.
    EXPECT_EQ (about.getChildComponent (0)->getBounds(), juce::Rectangle<int> (0, 0, 522, 300));
}

TEST_F (AboutViewTest, ShowsTheSystemInformationOnlyOnTallViews)
{
    struct Case
    {
        int width, height;
        bool shown;
    };

    const Case cases[] {
        { 900, 300, false },
        { 1800, 600, false },
        { 1000, 400, false },
        { 1000, 401, true },
    };

    // At 1000 × 400 the information is hidden and at 1000 × 401 it is shown, while 1800 × 600
    // hides it, so pixel height alone does not decide.
    for (const auto& [width, height, shown] : cases)
    {
        auto& about = openView (width, height);
        EXPECT_EQ (about.showsSystemInfo(), shown) << width << " x " << height;

        // Its place: the bottom 10u below the credits column, under the buttons.
        const auto u = (float) width * 0.01f;
        const auto buttonsBottom = findButton (about, "MAIL")->getBottom();
        // With u = width / 100, at 1000 × 401 the checked area starts at x 625, is 300 wide, and
        // runs from the MAIL button's bottom to the view's bottom.
        const auto area = juce::Rectangle<int> ((int) (62.5f * u), buttonsBottom, (int) (30.0f * u), height - buttonsBottom);
        EXPECT_EQ (hasText (about.createComponentSnapshot (area, false)), shown) << width << " x " << height;
    }
}

TEST_F (AboutViewTest, BuildsItsTextsLineByLine)
{
    auto& about = openView();

    EXPECT_EQ (about.getCredits(), "v1.0.0\r\n"
                                   "\r\n"
                                   "Upward/Downward Compressor\r\n"
                                   "\r\n"
                                   "DSP: Quillfen Audio Team\r\n"
                                   "GUI: Quillfen Interface Team\r\n"
                                   "\r\n"
                                   "Copyright 2026 Quillfen, Inc.\r\n"
                                   "All rights reserved.\r\n");

    // A processor that no format layer made, as the CLAP build's, reports no plug-in type.
    EXPECT_EQ (about.getSystemInfo(), expectedSystemInfo());
    // The mail body is a plug-in line, the system information, an empty line and a prompt, all
    // separated by CRLF.
    EXPECT_EQ (about.getMailBody(), "Plugin: Vexmoor 1.0.0\r\n" + expectedSystemInfo() +
                                        "\r\n"
                                        "Your problem, and the steps to recreate it, if possible:\r\n");
}

TEST_F (AboutViewTest, ButtonsOpenTheirLinksAndKeepTheViewOpen)
{
    auto& about = openView();

    // The buttons are clicked in this order, so opened holds the web, chat and mail links in that
    // order.
    for (const auto* name : { "WEB", "DISCORD", "MAIL" })
        clickAt (editor, findButton (about, name)->getBounds().getCentre());

    EXPECT_TRUE (isOpen());
    ASSERT_EQ (links->opened.size(), 3u);
    EXPECT_EQ (links->opened[0].toString (true), "https://www.quillfen.com");
    EXPECT_EQ (links->opened[1].toString (true), "https://www.quillfen.com/chat");

    const auto mail = links->opened[2].toString (true);
    EXPECT_TRUE (mail.startsWith ("mailto:support@quillfen.com?")) << mail;

    const auto fields = decodeStrictQuery (mail);
    // The query must hold exactly the subject and body fields, with the body equal to getMailBody.
    ASSERT_EQ (fields.size(), 2u) << mail;
    EXPECT_EQ (fields.at ("subject"), "Vexmoor help");
    EXPECT_EQ (fields.at ("body"), about.getMailBody());
}

TEST_F (AboutViewTest, ButtonNamesCompareWithTheirLetterCase)
{
    auto& about = openView();
    juce::TextButton stranger;
    stranger.setName ("web");

    // A button named in lower case reaches the handler directly; nothing opens because the names
    // are compared with their letter case.
    about.buttonClicked (&stranger);

    EXPECT_TRUE (links->opened.empty());
}

TEST_F (AboutViewTest, ClosesOnClicksOnTheViewButNotOnItsButtons)
{
    // The mail button spans x 652 to 687 and y 225 to 260, so (687, 260) is its last pixel; (610,
    // 230) lies inside the web button's x range of 608 to 643.
    expectClicksToClose (
        {
            { "the game's place", { 100, 100 }, true },
            { "the credits", { 600, 120 }, true },
            { "the right margin", { 890, 290 }, true },
            { "the web button", { 610, 230 }, false },
            { "the mail button's last pixel", { 687, 260 }, false },
        },
        [this]() -> juce::Component& { return openView(); });
}
} // namespace
