/*
 * Tests the editor opened by EditorFixture: exact pixel layouts at 900 and 1800 wide, the size
 * limits and their storing in the globals file, how a size handed from outside the limits is
 * refused and asked back through HostFrame, the size constrainer, parameter bindings of knobs,
 * sliders and toggles, preset bar clicks, the favorite, about and settings buttons, the tooltip
 * preference, the drawings and the repaint timer. Most tests open a fresh editor at 900, where the
 * unit is 9 pixels, and compare exact rectangles, so any layout change shows up here.
 */
#include "tests/editor/EditorFixture.h"

#include "editor/EditorLayout.h"
#include "editor/ThemeColours.h"
#include "editor/controls/KnobPainter.h"
#include "editor/views/AboutView.h"
#include "editor/views/SettingsView.h"
#include "presets/browser/qf_PresetManager.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/StoredEditorSize.h"

#include <climits>

namespace
{
using EditorWindow = EditorFixture;

// One expected rectangle per child, found by component ID or name.
struct ExpectedBounds
{
    const char* child;
    juce::Rectangle<int> bounds;
};

// ASSERT on a missing child returns from this helper before the pointer is used, skipping the
// remaining cases of that call.
void expectChildBounds (juce::Component& editor, std::initializer_list<ExpectedBounds> cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.child);
        auto* component = EditorFixture::child (editor, c.child);
        ASSERT_NE (component, nullptr);

        // A knob's component is larger than its area by the room its glow needs.
        const auto* knob = dynamic_cast<qf::Knob*> (component);
        // For a qf::Knob the compared rectangle is getArea, not getBounds, because of the glow
        // room.
        EXPECT_EQ (knob != nullptr ? knob->getArea() : component->getBounds(), c.bounds);
    }
}

// Returns the first direct child that is a ResizableCornerComponent, or nullptr when there is
// none.
juce::Component* findResizer (juce::Component& editor)
{
    for (auto* component : editor.getChildren())
        if (dynamic_cast<juce::ResizableCornerComponent*> (component) != nullptr)
            return component;
    return nullptr;
}

TEST_F (EditorWindow, LaysOutEveryChildAt900By300)
{
    const auto editor = open (900);
    ASSERT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 900, 300));

    // Pixels at unit 9: the large knobs are 7 by 9 units (63 by 81), the small knobs 5 by 7 units
    // (45 by 63), and Depth ends at x 220 where Time starts.
    expectChildBounds (*editor, {
                                    { "ABOUT", { 9, 4, 72, 36 } },
                                    { "FAVORITE", { 585, 13, 22, 18 } },
                                    { "SETTINGS", { 656, 13, 47, 18 } },
                                    { "BYPASS", { 712, 13, 47, 18 } },
                                    { "Input Gain", { 76, 202, 63, 81 } },
                                    { "Depth", { 157, 202, 63, 81 } },
                                    { "Time", { 220, 202, 63, 81 } },
                                    { "Low Level", { 301, 211, 45, 63 } },
                                    { "Mid Level", { 355, 211, 45, 63 } },
                                    { "High Level", { 409, 211, 45, 63 } },
                                    { "Low Threshold", { 536, 209, 20, 54 } },
                                    { "Mid Threshold", { 563, 209, 20, 54 } },
                                    { "High Threshold", { 590, 209, 20, 54 } },
                                    { "Down Amount", { 693, 211, 45, 63 } },
                                    { "Up Amount", { 747, 211, 45, 63 } },
                                    { "Output Gain", { 810, 202, 63, 81 } },
                                    { "EXT", { 18, 213, 40, 18 } },
                                    { "LISTEN", { 18, 236, 40, 18 } },
                                });

    auto* resizer = findResizer (*editor);
    ASSERT_NE (resizer, nullptr);
    // The corner is two units square in the bottom right: 882 = 900 - 18 and 282 = 300 - 18.
    EXPECT_EQ (resizer->getBounds(), juce::Rectangle<int> (882, 282, 18, 18));

    // The browser covers the editor in the editor's own coordinates.
    EXPECT_EQ (editor->getPresetManager().getBounds(), juce::Rectangle<int> (0, 0, 900, 300));
    // These match what EditorLayoutTest expects from EditorLayout::compute (900, 300).
    EXPECT_EQ (editor->getMeterRepaintArea(), juce::Rectangle<int> (463, 187, 220, 94));
    EXPECT_EQ (editor->getHistoryRepaintArea(), juce::Rectangle<int> (0, 0, 900, 195));
}

TEST_F (EditorWindow, LaysOutTheKnobsAt1800By600)
{
    const auto editor = open (1800);

    // With the unit at 18 the figures roughly double those at 900; rounding of the float layout
    // moves some by a pixel, so Input Gain starts at 153 here and 76 at 900.
    expectChildBounds (*editor, {
                                    { "Input Gain", { 153, 405, 126, 162 } },
                                    { "Depth", { 315, 405, 126, 162 } },
                                    { "Time", { 441, 405, 126, 162 } },
                                    { "Output Gain", { 1620, 405, 126, 162 } },
                                });
    EXPECT_EQ (findResizer (*editor)->getBounds(), juce::Rectangle<int> (1764, 564, 36, 36));
    EXPECT_EQ (editor->getSharedInterface().unit, 18.0f);
}

TEST_F (EditorWindow, KnobsHaveRoomForTheirGlowButTakeTheMouseOnlyOverTheirArea)
{
    for (const auto width : { 600, 900, 1800 })
    {
        SCOPED_TRACE (width);
        const auto editor = open (width);
        editor->setVisible (true);
        // The room comes from the editor's unit, which differs at each width.
        const auto room = KnobPainter::glowRoom (editor->getSharedInterface().unit);
        auto& depth = dynamic_cast<qf::Knob&> (*child (*editor, "Depth"));
        auto& time = dynamic_cast<qf::Knob&> (*child (*editor, "Time"));

        EXPECT_EQ (depth.getPaintRoom(), room);
        // A knob's bounds are its area grown by the room on every side, while the area it paints
        // in is the area moved to the origin.
        EXPECT_EQ (depth.getBounds(), depth.getArea().expanded (room));
        EXPECT_EQ (depth.createPaintInfo().bounds, depth.getArea().withZeroOrigin().toFloat());

        // Time's room overlaps Depth's area: the mouse there still reaches Depth; above the
        // areas it reaches the editor itself.
        const auto area = depth.getArea();
        // Two pixels inside Depth's right edge lies both in Depth's area and in Time's glow room,
        // yet Depth must be returned, so a knob takes the mouse only over its area.
        EXPECT_EQ (editor->getComponentAt (area.getRight() - 2, area.getCentreY()), &depth);
        EXPECT_EQ (editor->getComponentAt (time.getArea().getX() + 1, area.getCentreY()), &time);
        // Half the room above Depth's area lies only in glow, so the editor itself is returned
        // there.
        EXPECT_EQ (editor->getComponentAt (area.getCentreX(), area.getY() - room / 2), editor.get());
    }
}

TEST_F (EditorWindow, OpensWithinTheLimitsAndStoresItsSize)
{
    struct Case
    {
        int storedWidth;
        int width, height;
    };
    // Zero and negative stored widths open at the minimum, 5000 and INT_MAX at the maximum, and
    // 1000 keeps its width with a rounded-down height.
    const Case cases[] = { { 0, 600, 200 }, { -1, 600, 200 }, { 1000, 1000, 333 }, { 5000, 1800, 600 }, { INT_MAX, 1800, 600 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.storedWidth);
        const auto editor = open (c.storedWidth);
        EXPECT_EQ (editor->getWidth(), c.width);
        EXPECT_EQ (editor->getHeight(), c.height);
        // The processor holds the size actually opened, not the stored request: a stored 5000
        // reads back as 1800.
        EXPECT_EQ (processor.uiWidth.load(), c.width);
        EXPECT_EQ (processor.uiHeight.load(), c.height);
        EXPECT_FLOAT_EQ (editor->getSharedInterface().unit, (float) c.width * 0.01f);

        const StoredSize size { c.width, c.height };
        // The globals file sits beside the presets folder; the size read back from it must equal
        // the opened size.
        EXPECT_EQ (waitForStoredEditorSize (processor.presetsFolder.getSiblingFile ("Vexmoor_globals.txt"), size), size);
    }
}

// Holds the editor as the VST3 wrapper does: a size from the host goes to the editor while
// the frame does not listen; any change of the editor's bounds the frame hears of afterwards
// is passed on to the host as a resize request.
struct HostFrame final : juce::Component
{
    // The flag is raised only for the duration of this call, so the bounds changes it causes are
    // not recorded as requests.
    void hand (juce::Component& editor, juce::Rectangle<int> size)
    {
        const juce::ScopedValueSetter<bool> handingNow (handing, true);
        setSize (size.getWidth(), size.getHeight());
        editor.setBounds (size);
    }

    // Any change to a child's bounds outside hand is taken as the editor asking the host for that
    // size.
    void childBoundsChanged (juce::Component* child) override
    {
        if (! handing)
            requests.push_back (child->getBounds());
    }

    // Bounds the editor gave itself while the frame was not handing, in arrival order.
    std::vector<juce::Rectangle<int>> requests;
    bool handing = false;
};

TEST_F (EditorWindow, SizeHandedOutsideTheLimitsIsNeitherLaidOutNorStoredAndTheHostIsAskedBack)
{
    const auto editor = open (900);
    HostFrame frame;
    frame.addAndMakeVisible (*editor);
    const auto settingsFile = processor.presetsFolder.getSiblingFile ("Vexmoor_globals.txt");

    struct Case
    {
        juce::Rectangle<int> handed, allowed;
    };
    // The last case is already allowed and must produce no request; the others repeat
    // EditorLayout's nearestAllowedBounds cases.
    const Case cases[] = {
        { { 1900, 366 }, { 1098, 366 } }, { { 1700, 666 }, { 1700, 567 } }, { { 5000, 5000 }, { 1800, 600 } },
        { { 100, 100 }, { 600, 200 } },   { { 1200, 401 }, { 1200, 400 } }, { { 1200, 400 }, { 1200, 400 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.handed.toString());
        frame.requests.clear();
        // The editor lays out and stores the allowed size at once, although the host handed
        // another.
        frame.hand (*editor, c.handed);

        EXPECT_EQ (editor->getBounds(), c.allowed);
        EXPECT_EQ (editor->getSharedInterface().unit, (float) c.allowed.getWidth() * 0.01f);
        EXPECT_EQ (editor->getPresetManager().getBounds(), c.allowed);
        EXPECT_EQ (processor.uiWidth.load(), c.allowed.getWidth());
        EXPECT_EQ (processor.uiHeight.load(), c.allowed.getHeight());
        const StoredSize allowed { c.allowed.getWidth(), c.allowed.getHeight() };
        EXPECT_EQ (waitForStoredEditorSize (settingsFile, allowed), allowed);

        // The host is asked once its own call has returned, and only when it must follow.
        EXPECT_TRUE (frame.requests.empty());
        // Running pending messages delivers whatever resize the editor posted; for an already
        // allowed size the list stays empty.
        dispatchPendingMessages();
        const auto expectedRequests =
            c.allowed == c.handed ? std::vector<juce::Rectangle<int>>() : std::vector<juce::Rectangle<int>> { c.allowed };
        EXPECT_EQ (frame.requests, expectedRequests);

        // A host that follows hands the allowed size, and nothing more is asked.
        frame.hand (*editor, c.allowed);
        // Handing the allowed size back adds nothing, so the requests still equal those expected
        // after the first hand.
        dispatchPendingMessages();
        EXPECT_EQ (frame.requests, expectedRequests);
    }
}

TEST_F (EditorWindow, HostThatKeepsHandingARefusedSizeIsAskedOnlyOnce)
{
    const auto editor = open (900);
    HostFrame frame;
    frame.addAndMakeVisible (*editor);

    // The same refused size is handed three times; only the first produces a request, and the
    // editor stays at 1098 by 366.
    for (int time = 0; time < 3; ++time)
    {
        frame.hand (*editor, { 1900, 366 });
        dispatchPendingMessages();
    }
    EXPECT_EQ (frame.requests.size(), 1u);
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (1098, 366));

    // Once an allowed size came in between, the same refused size is asked about again.
    frame.hand (*editor, { 900, 300 });
    // After an allowed 900 by 300 in between, handing 1900 by 366 again yields a second request.
    frame.hand (*editor, { 1900, 366 });
    dispatchPendingMessages();
    EXPECT_EQ (frame.requests.size(), 2u);
}

TEST_F (EditorWindow, SizeRulesKeepTheAspectAndTheLimits)
{
    const auto editor = open (900);
    // The editor's constrainer must be its own size constrainer, so setBoundsConstrained applies
    // its rules.
    ASSERT_EQ (editor->getConstrainer(), &editor->getSizeConstrainer());

    struct Case
    {
        juce::Rectangle<int> asked;
        int width, height;
    };
    // 700 by 500 keeps the height and widens to 1500 for the 3:1 aspect; 3000 by 1000 shrinks to
    // the maximum and 100 by 40 grows to the minimum; one pixel of rounding is allowed.
    const Case cases[] = { { { 0, 0, 1200, 400 }, 1200, 400 },
                           { { 0, 0, 3000, 1000 }, 1800, 600 },
                           { { 0, 0, 100, 40 }, 600, 200 },
                           { { 0, 0, 700, 500 }, 1500, 500 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.asked.toString());
        editor->setBoundsConstrained (c.asked);
        EXPECT_NEAR (editor->getWidth(), c.width, 1);
        EXPECT_NEAR (editor->getHeight(), c.height, 1);
        // Constrained resizes also update the size held by the processor.
        EXPECT_EQ (processor.uiWidth.load(), editor->getWidth());
        EXPECT_EQ (processor.uiHeight.load(), editor->getHeight());
    }
}

TEST_F (EditorWindow, KnobsAndSlidersAreBoundToTheirParameters)
{
    const auto editor = open (900);
    const char* const bipolar[] = { "Input Gain",  "Low Level", "Mid Level",  "High Level",
                                    "Down Amount", "Up Amount", "Output Gain" };
    const char* const standard[] = { "Depth", "Time" };

    for (const auto* id : bipolar)
        EXPECT_EQ (dynamic_cast<qf::Knob&> (*child (*editor, id)).style, qf::Knob::bipolarStyle) << id;
    for (const auto* id : standard)
        EXPECT_EQ (dynamic_cast<qf::Knob&> (*child (*editor, id)).style, qf::Knob::standardStyle) << id;

    // Input Gain is checked for accent colour, the short painted label and the tooltip text.
    auto& input = dynamic_cast<qf::Knob&> (*child (*editor, "Input Gain"));
    EXPECT_EQ (input.accentColour, textColour);
    EXPECT_EQ (input.createPaintInfo().label, "Input");
    EXPECT_EQ (input.getTooltip(), "Input Gain: Adjusts the signal level entering the compressor");

    // Twelve slider attachments; the three toggles keep their own.
    EXPECT_EQ (editor->getSharedInterface().sliderAttachments.size(), 12);

    // Setting a parameter moves the control's painted proportion: 0.8 normalised paints as 0.8 on
    // Depth, 0.2 as 0.2 on the High Threshold slider.
    processor.parameters.getParameter ("Depth")->setValueNotifyingHost (0.8f);
    EXPECT_NEAR (dynamic_cast<qf::Knob&> (*child (*editor, "Depth")).createPaintInfo().proportion, 0.8f, 1.0e-4f);

    processor.parameters.getParameter ("High Threshold")->setValueNotifyingHost (0.2f);
    EXPECT_NEAR (dynamic_cast<qf::Slider&> (*child (*editor, "High Threshold")).createPaintInfo().proportion, 0.2f, 1.0e-4f);

    processor.parameters.getParameter ("Bypass")->setValueNotifyingHost (1.0f);
    EXPECT_TRUE (dynamic_cast<juce::Button&> (*child (*editor, "BYPASS")).getToggleState());

    auto& listen = dynamic_cast<juce::Button&> (*child (*editor, "LISTEN"));
    // The other direction: a synchronous toggle of LISTEN writes 1 to the raw Sidechain Listen
    // value.
    listen.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (processor.parameters.getRawParameterValue ("Sidechain Listen")->load(), 1.0f);
}

TEST_F (EditorWindow, PresetBarStepsAtItsEndsAndOpensTheBrowserInBetween)
{
    const auto editor = open (900);
    const auto bar = editor->getPresetBarBounds();
    const auto first = processor.getCurrentPresetName();

    // One pixel inside the right edge steps to the next preset, and the bar's left x steps back to
    // the first without opening the browser.
    clickAt (*editor, { bar.getRight() - 1.0f, bar.getCentreY() });
    const auto next = processor.getCurrentPresetName();
    EXPECT_NE (next, first);

    clickAt (*editor, { bar.getX(), bar.getCentreY() });
    EXPECT_EQ (processor.getCurrentPresetName(), first);
    EXPECT_FALSE (editor->getPresetManager().isVisible());

    // The bar's right edge itself lies outside it.
    clickAt (*editor, { bar.getRight(), bar.getCentreY() });
    EXPECT_FALSE (editor->getPresetManager().isVisible());
    EXPECT_EQ (processor.getCurrentPresetName(), first);

    // The browser fades in through a stand-in image and shows itself at the end.
    clickAt (*editor, bar.getCentre());
    MessageLoop::runFor (400);
    EXPECT_TRUE (editor->getPresetManager().isVisible());
    // Opening the browser leaves the current preset unchanged.
    EXPECT_EQ (processor.getCurrentPresetName(), first);
}

TEST_F (EditorWindow, FavoriteTogglesTheCurrentPreset)
{
    const auto editor = open (900);
    auto& browser = editor->getPresetManager();
    const auto path = browser.getCurrentPresetPath();
    ASSERT_TRUE (path.isNotEmpty());

    // Two presses must restore the original favorite state, whichever it was.
    const auto before = browser.isFavorite (path);
    editor->buttonClicked (dynamic_cast<juce::Button*> (child (*editor, "FAVORITE")));
    EXPECT_NE (browser.isFavorite (path), before);
    editor->buttonClicked (dynamic_cast<juce::Button*> (child (*editor, "FAVORITE")));
    EXPECT_EQ (browser.isFavorite (path), before);
}

TEST_F (EditorWindow, ViewsAreMadeAnewOnEveryPressAndCoverTheEditor)
{
    const auto editor = open (900);
    auto* aboutButton = dynamic_cast<juce::Button*> (child (*editor, "ABOUT"));
    auto* settingsButton = dynamic_cast<juce::Button*> (child (*editor, "SETTINGS"));

    editor->buttonClicked (aboutButton);
    auto* firstAbout = editor->getAboutView();
    ASSERT_NE (firstAbout, nullptr);
    EXPECT_TRUE (firstAbout->isVisible());
    EXPECT_EQ (firstAbout->getBounds(), editor->getLocalBounds());
    EXPECT_EQ (firstAbout->getParentComponent(), editor.get());

    // With the first view taken off the editor, a second press must add a fresh view as a child
    // again.
    editor->removeChildComponent (firstAbout);
    editor->buttonClicked (aboutButton);
    EXPECT_NE (editor->getAboutView(), nullptr);
    EXPECT_EQ (editor->getAboutView()->getParentComponent(), editor.get());

    editor->buttonClicked (settingsButton);
    ASSERT_NE (editor->getSettingsView(), nullptr);
    EXPECT_EQ (editor->getSettingsView()->getBounds(), editor->getLocalBounds());

    // A later resize leaves an open view at its size; the corner stays above it.
    editor->setSize (1200, 400);
    // At 1200 by 400 the settings view keeps its 900 by 300 bounds, and the corner stays on top of
    // it.
    EXPECT_EQ (editor->getSettingsView()->getBounds(), juce::Rectangle<int> (0, 0, 900, 300));
    EXPECT_TRUE (findResizer (*editor)->isAlwaysOnTop());
}

TEST_F (EditorWindow, OtherButtonIdsAreIgnored)
{
    const auto editor = open (900);
    juce::TextButton stranger;
    // A TextButton the editor does not own, carrying the ID "about", must open no view.
    stranger.setComponentID ("about");
    editor->buttonClicked (&stranger);
    EXPECT_EQ (editor->getAboutView(), nullptr);
    EXPECT_EQ (editor->getSettingsView(), nullptr);
}

TEST_F (EditorWindow, TooltipWindowFollowsThePreference)
{
    for (const auto tooltips : { true, false })
    {
        // The preference is set before open, so each value is seen by a freshly built editor.
        processor.toolTips = tooltips;
        const auto editor = open (900);
        EXPECT_EQ (editor->getSharedInterface().tooltipWindow != nullptr, tooltips);
    }
}

TEST_F (EditorWindow, DrawingsAreParsed)
{
    const auto editor = open (900);
    // The parsed logo spans about 459 by 201 pixels from the origin, within one pixel.
    const auto logo = editor->getLogoPath().getBounds();
    EXPECT_NEAR (logo.getX(), 0.0f, 1.0f);
    EXPECT_NEAR (logo.getRight(), 459.0f, 1.0f);
    EXPECT_NEAR (logo.getY(), 0.0f, 1.0f);
    EXPECT_NEAR (logo.getBottom(), 201.0f, 1.0f);
    EXPECT_NE (editor->getMakerWordmark(), nullptr);
}

TEST_F (EditorWindow, TimerRepaintsWhileOpenAndStopsWithTheEditor)
{
    auto editor = open (900);
    EXPECT_TRUE (editor->isTimerRunning());
    // A 33 ms interval gives about 30 repaints a second.
    EXPECT_EQ (editor->getTimerInterval(), 33);

    MessageLoop::runFor (100);
    // After the editor is destroyed and the loop runs, the processor must report no active editor.
    editor.reset();
    MessageLoop::runFor (100);
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
}
} // namespace
