#include "engine/platform/PointerTargets.h"
#include "tests/support/DisplayInput.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/XErrors.h"

#include <gtest/gtest.h>

// After the test framework, whose names the X headers' macros would break.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace
{
// A host's window on a connection of the host's own, at a place of the screen.
class HostWindow final
{
public:
    explicit HostWindow (juce::Rectangle<int> area)
        : display (XOpenDisplay (nullptr))
    {
        if (display == nullptr)
            return;

        const auto screen = DefaultScreen (display);
        window = XCreateSimpleWindow (display, RootWindow (display, screen), area.getX(), area.getY(),
                                      static_cast<unsigned int> (area.getWidth()), static_cast<unsigned int> (area.getHeight()),
                                      0, BlackPixel (display, screen), BlackPixel (display, screen));
        XMapWindow (display, window);
        XSync (display, False);
    }

    ~HostWindow()
    {
        if (display == nullptr)
            return;

        XDestroyWindow (display, window);
        XCloseDisplay (display);
    }

    HostWindow (const HostWindow&) = delete;
    HostWindow& operator= (const HostWindow&) = delete;

    ::Window getWindow() const noexcept { return window; }

private:
    ::Display* display = nullptr;
    ::Window window = 0;
};

// An editor's window embedded in a host's: counts the wheel and keeps where the pointer was.
class EmbeddedEditor final : public juce::Component
{
public:
    EmbeddedEditor (const HostWindow& host, juce::Rectangle<int> area)
    {
        setBounds (area.withZeroOrigin());
        addToDesktop (0, reinterpret_cast<void*> (host.getWindow()));
        setVisible (true);
    }

    ~EmbeddedEditor() override { removeFromDesktop(); }

    void mouseMove (const juce::MouseEvent& event) override { pointerOnScreen = event.getScreenPosition(); }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheelSteps; }

    int wheelSteps = 0;
    juce::Point<int> pointerOnScreen;
};

TEST (PointerTargets, TheEmbeddedWindowUnderThePointerGetsTheWheelAndKnowsItsPlaceWhicheverWasClickedOrResizedLast)
{
    countAndIgnoreXErrors();
    qf::platform::routePointerEventsToTheirWindows();
    DisplayInput input ([] (int milliseconds) { MessageLoop::runFor (milliseconds); });
    ASSERT_TRUE (input.isOpen());

    // B covers A's spot by the framework's reckoning: larger, and opened after A.
    const std::array<juce::Rectangle<int>, 2> areas { { { 40, 30, 300, 100 }, { 400, 300, 400, 150 } } };
    const HostWindow hostA (areas[0]), hostB (areas[1]);
    EmbeddedEditor editorA (hostA, areas[0]), editorB (hostB, areas[1]);
    MessageLoop::runFor (300);

    input.click (areas[1].getX() + 200, areas[1].getY() + 100);
    const juce::Point<int> spotOfA { areas[0].getX() + 50, areas[0].getY() + 50 };
    input.move (spotOfA.x, spotOfA.y);
    input.turnWheel (2);
    input.wait (100);
    EXPECT_EQ (editorA.wheelSteps, 2);
    EXPECT_EQ (editorB.wheelSteps, 0);

    // The framework reads B's place again when its host resizes it, while the pointer rests on A.
    editorB.setSize (420, 160);
    MessageLoop::runFor (200);
    input.move (spotOfA.x + 1, spotOfA.y);
    EXPECT_EQ (editorA.pointerOnScreen, spotOfA + juce::Point<int> (1, 0));
    EXPECT_EQ (editorA.getScreenPosition(), areas[0].getPosition());
}
} // namespace
