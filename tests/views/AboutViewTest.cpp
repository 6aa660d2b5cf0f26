#include "editor/views/AboutView.h"
#include "tests/support/RecordingLinkOpener.h"
#include "tests/views/ViewTestSupport.h"

namespace
{
class AboutViewTest : public ViewTest
{
protected:
    AboutView& openView (int width = 900, int height = 300)
    {
        auto opener = std::make_unique<RecordingLinkOpener>();
        links = opener.get();
        view = std::make_unique<AboutView> (shared, std::move (opener));
        showView (*view, width, height);
        return *view;
    }

    bool isOpen() const { return view->getParentComponent() == &editor; }

    std::unique_ptr<AboutView> view;
    RecordingLinkOpener* links = nullptr;
};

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
        EXPECT_EQ (button->getAlpha(), 0.0f) << name;
    }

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

    for (const auto& [width, height, shown] : cases)
        EXPECT_EQ (openView (width, height).showsSystemInfo(), shown) << width << " x " << height;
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
    EXPECT_EQ (about.getMailBody(), "Plugin: Vexmoor 1.0.0\r\n" + expectedSystemInfo() +
                                        "\r\n"
                                        "Your problem, and the steps to recreate it, if possible:\r\n");
}

TEST_F (AboutViewTest, ButtonsOpenTheirLinksAndKeepTheViewOpen)
{
    auto& about = openView();

    for (const auto* name : { "WEB", "DISCORD", "MAIL" })
        clickAt (editor, findButton (about, name)->getBounds().getCentre());

    EXPECT_TRUE (isOpen());
    ASSERT_EQ (links->opened.size(), 3u);
    EXPECT_EQ (links->opened[0].toString (true), "https://www.quillfen.com");
    EXPECT_EQ (links->opened[1].toString (true), "https://www.quillfen.com/chat");

    const auto mail = links->opened[2].toString (true);
    EXPECT_TRUE (mail.startsWith ("mailto:support@quillfen.com?")) << mail;

    const auto fields = decodeStrictQuery (mail);
    ASSERT_EQ (fields.size(), 2u) << mail;
    EXPECT_EQ (fields.at ("subject"), "Vexmoor help");
    EXPECT_EQ (fields.at ("body"), about.getMailBody());
}

TEST_F (AboutViewTest, ButtonNamesCompareWithTheirLetterCase)
{
    auto& about = openView();
    juce::TextButton stranger;
    stranger.setName ("web");

    about.buttonClicked (&stranger);

    EXPECT_TRUE (links->opened.empty());
}

TEST_F (AboutViewTest, ClosesOnClicksOnTheViewButNotOnItsButtons)
{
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
