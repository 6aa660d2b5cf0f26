#include "tests/clap/ClapTestHost.h"
#include "tests/clap/X11ParentWindow.h"
#include "tests/host/RecordingPlugFrame.h"
#include "tests/host/Vst3ViewHost.h"
#include "tests/support/DisplayInput.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/XErrors.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

// After the test framework, whose names the X headers' macros would break.
#include <X11/Xlib.h>

#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

// Two instances of a built plug-in in one process, their editors embedded in two host windows
// at different places, driven with the display's own pointer: after a click in editor B, the
// wheel over a knob of editor A turns A's knob, and hovering there shows A's tooltip, never
// B's. The framework takes all embedded windows to be at one place on the screen; without
// care the last editor clicked gets the wheel and the hover of every other.
namespace
{
using namespace std::chrono_literals;

// Where the host puts an editor's window on the screen, and the editor's size.
struct Placement
{
    int x, y, width, height;

    // A spot of the editor's layout, which scales with its width, in screen pixels.
    juce::Point<int> at (juce::Point<float> fraction) const
    {
        return { x + juce::roundToInt (fraction.x * (float) width), y + juce::roundToInt (fraction.y * (float) height) };
    }

    juce::Point<int> local (juce::Point<int> onScreen) const { return onScreen - juce::Point<int> (x, y); }
};

const juce::Point<float> depthKnob { 0.21f, 0.77f };
const juce::Point<float> timeKnob { 0.28f, 0.77f };
const juce::Point<float> levelHistory { 0.5f, 0.4f }; // an empty spot: a click there changes nothing

struct Layout
{
    const char* what;
    Placement a, b;
};

void PrintTo (const Layout& layout, std::ostream* out) { *out << layout.what; }

// B larger than A, so that A's knob lies inside B's area too; and both the same size, so that
// A's knob lies on B's knob at the same place, as two instances opened alike in a host are.
const Layout layouts[] {
    { "BLargerElsewhere", { 40, 30, 900, 300 }, { 260, 420, 1200, 400 } },
    { "SameSizeElsewhere", { 420, 60, 900, 300 }, { 20, 560, 900, 300 } },
};

// The editors' opening with room for a loaded machine, and the tooltip's delay with room.
constexpr int openingMilliseconds = 800;
constexpr int tooltipMilliseconds = 1600;

// Two instances of one format's built plug-in with their editors open in host windows.
class TwoEditors
{
public:
    virtual ~TwoEditors() = default;

    virtual bool isOpen() const = 0;

    // Runs the host's loop, which hands the plug-ins their events.
    virtual void pump (int milliseconds) = 0;

    // Every parameter value of instance 0 (A) or 1 (B), as text.
    virtual std::string parameters (size_t instance) const = 0;
};

class TwoVst3Editors final : public TwoEditors
{
public:
    explicit TwoVst3Editors (const Layout& layout)
    {
        for (const auto& placement : { layout.a, layout.b })
            editors.push_back (std::make_unique<Editor> (placement));
    }

    ~TwoVst3Editors() override
    {
        for (auto& editor : editors)
            editor->host.closeView();
    }

    bool isOpen() const override
    {
        return std::all_of (editors.begin(), editors.end(), [] (const auto& editor) { return editor->view != nullptr; });
    }

    // The framework serves its descriptors through one of the frames' run loops: both turn.
    void pump (int milliseconds) override
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);

        while (std::chrono::steady_clock::now() < end)
            for (auto& editor : editors)
                editor->frame.pump (5ms);
    }

    std::string parameters (size_t instance) const override
    {
        std::string text;

        if (const auto state = editors[instance]->host.getPluginState())
            if (const auto* values = state->getChildByName ("Parameters"))
                for (const auto* value : values->getChildIterator())
                    text += (value->getStringAttribute ("id") + "=" + value->getStringAttribute ("value") + " ").toStdString();

        return text;
    }

private:
    struct Editor
    {
        explicit Editor (const Placement& placement)
            : parent (static_cast<uint32_t> (placement.width), static_cast<uint32_t> (placement.height))
        {
            if (! parent.isOpen() || ! host.isLoaded())
                return;

            parent.moveTo (placement.x, placement.y);
            view = host.openView (frame, parent.getClapWindow().x11);

            if (view != nullptr)
                frame.handSize (*view, placement.width, placement.height);
        }

        X11ParentWindow parent;
        Vst3ViewHost host;
        RecordingPlugFrame frame { RecordingPlugFrame::Answer::follow };
        Steinberg::IPlugView* view = nullptr;
    };

    std::vector<std::unique_ptr<Editor>> editors;
};

class TwoClapEditors final : public TwoEditors
{
public:
    explicit TwoClapEditors (const Layout& layout)
    {
        if (! host.isLoaded())
            return;

        host.getRecordingHost().offerEventLoop (true, true);

        for (const auto& placement : { layout.a, layout.b })
            editors.push_back (std::make_unique<Editor> (host, placement));
    }

    ~TwoClapEditors() override
    {
        for (auto& editor : editors)
            if (editor->shown)
                editor->gui->destroy (&editor->plugin->get());

        if (! editors.empty() && editors.front()->plugin != nullptr)
            pump (100);
    }

    bool isOpen() const override
    {
        return editors.size() == 2 &&
               std::all_of (editors.begin(), editors.end(), [] (const auto& editor) { return editor->shown; });
    }

    // One instance's callbacks run the framework's loop for both.
    void pump (int milliseconds) override
    {
        host.getRecordingHost().getEventLoop().pump (editors.front()->plugin->get(), std::chrono::milliseconds (milliseconds));
    }

    std::string parameters (size_t instance) const override
    {
        std::string text;

        for (const auto value : editors[instance]->plugin->getAllParameterValues())
            text += std::to_string (value) + " ";

        return text;
    }

private:
    struct Editor
    {
        Editor (ClapTestHost& host, const Placement& placement)
            : parent (static_cast<uint32_t> (placement.width), static_cast<uint32_t> (placement.height))
            , plugin (host.createPlugin())
        {
            if (! parent.isOpen() || plugin == nullptr)
                return;

            parent.moveTo (placement.x, placement.y);
            const auto* p = &plugin->get();
            gui = static_cast<const clap_plugin_gui_t*> (plugin->getExtension (CLAP_EXT_GUI));
            const auto window = parent.getClapWindow();
            shown = gui != nullptr && gui->create (p, CLAP_WINDOW_API_X11, false) &&
                    gui->set_size (p, static_cast<uint32_t> (placement.width), static_cast<uint32_t> (placement.height)) &&
                    gui->set_parent (p, &window) && gui->show (p);
        }

        X11ParentWindow parent;
        std::unique_ptr<ClapTestPlugin> plugin;
        const clap_plugin_gui_t* gui = nullptr;
        bool shown = false;
    };

    ClapTestHost host;
    std::vector<std::unique_ptr<Editor>> editors;
};

// What the screen shows in an area, read on a connection of the test's own.
class Screen final
{
public:
    bool isOpen() const noexcept { return display != nullptr; }

    std::vector<unsigned long> read (const juce::Rectangle<int>& area) const
    {
        std::vector<unsigned long> pixels;
        XSync (display.get(), False);
        auto* image = XGetImage (display.get(), DefaultRootWindow (display.get()), area.getX(), area.getY(),
                                 static_cast<unsigned int> (area.getWidth()), static_cast<unsigned int> (area.getHeight()),
                                 AllPlanes, ZPixmap);

        if (image == nullptr)
            return pixels;

        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
                pixels.push_back (XGetPixel (image, x, y));

        XDestroyImage (image);
        return pixels;
    }

private:
    std::unique_ptr<Display, int (*) (Display*)> display { XOpenDisplay (nullptr), XCloseDisplay };
};

size_t countChanged (const std::vector<unsigned long>& before, const std::vector<unsigned long>& after)
{
    if (before.size() != after.size() || before.empty())
        return std::numeric_limits<size_t>::max();

    size_t changed = 0;

    for (size_t index = 0; index < before.size(); ++index)
        changed += before[index] != after[index] ? 1 : 0;

    return changed;
}

// Where the framework shows a tooltip for a pointer in an editor's lower left quarter: right
// of the pointer and above it, clear of the knob under the pointer.
juce::Rectangle<int> tooltipAreaBeside (juce::Point<int> pointer) { return { pointer.x + 50, pointer.y - 30, 150, 20 }; }

enum class Format
{
    vst3,
    clap
};

using PointerCase = std::tuple<Format, Layout>;

std::string caseName (const testing::TestParamInfo<PointerCase>& info)
{
    return std::string (std::get<0> (info.param) == Format::vst3 ? "Vst3_" : "Clap_") + std::get<1> (info.param).what;
}

class PointerOverTwoEditors : public testing::TestWithParam<PointerCase>
{
protected:
    PointerOverTwoEditors() { countAndIgnoreXErrors(); }
};

TEST_P (PointerOverTwoEditors, WheelAndTooltipAfterAClickInTheOtherEditorGoToTheEditorUnderThePointer)
{
    const auto& [format, layout] = GetParam();
    const TemporaryDataFolder dataFolder;
    std::unique_ptr<TwoEditors> editors;

    if (format == Format::vst3)
        editors = std::make_unique<TwoVst3Editors> (layout);
    else
        editors = std::make_unique<TwoClapEditors> (layout);

    ASSERT_TRUE (editors->isOpen());
    DisplayInput input ([&] (int milliseconds) { editors->pump (milliseconds); });
    const Screen screen;
    ASSERT_TRUE (input.isOpen() && screen.isOpen());
    input.wait (openingMilliseconds);

    const auto knobOfA = layout.a.at (depthKnob);
    const auto tooltipInA = tooltipAreaBeside (knobOfA);
    // Where B would show it, believing itself at A's place.
    const auto tooltipInB = tooltipAreaBeside (layout.a.local (knobOfA) + juce::Point<int> (layout.b.x, layout.b.y));
    const auto otherKnobOfA = layout.a.at (timeKnob);
    const auto knobOfB = layout.b.at (depthKnob);
    const auto clicked = layout.b.at (levelHistory);
    input.click (clicked.x, clicked.y);
    input.wait (300);
    const std::array<std::string, 2> parametersBefore { editors->parameters (0), editors->parameters (1) };
    const auto aBefore = screen.read (tooltipInA);
    const auto aBeforeOtherTip = screen.read (tooltipAreaBeside (otherKnobOfA));
    const auto bBefore = screen.read (tooltipInB);
    const auto bBeforeItsTip = screen.read (tooltipAreaBeside (knobOfB));

    input.move (knobOfA.x, knobOfA.y);
    input.wait (tooltipMilliseconds);
    EXPECT_GT (countChanged (aBefore, screen.read (tooltipInA)), 100u) << "no tooltip beside the pointer in A";
    EXPECT_EQ (countChanged (bBefore, screen.read (tooltipInB)), 0u) << "B showed a tooltip";

    input.turnWheel (3);
    input.wait (300);
    EXPECT_NE (editors->parameters (0), parametersBefore[0]) << "A's knob did not turn";
    EXPECT_EQ (editors->parameters (1), parametersBefore[1]) << "B changed";

    // A tip of A's next knob, then straight on to B's knob: A's tip goes, B's shows.
    input.move (otherKnobOfA.x, otherKnobOfA.y);
    input.wait (tooltipMilliseconds);
    ASSERT_GT (countChanged (aBeforeOtherTip, screen.read (tooltipAreaBeside (otherKnobOfA))), 100u);
    input.move (knobOfB.x, knobOfB.y);
    input.wait (tooltipMilliseconds);
    EXPECT_EQ (countChanged (aBeforeOtherTip, screen.read (tooltipAreaBeside (otherKnobOfA))), 0u) << "A's tooltip stayed";
    EXPECT_GT (countChanged (bBeforeItsTip, screen.read (tooltipAreaBeside (knobOfB))), 100u) << "no tooltip in B";
}

INSTANTIATE_TEST_SUITE_P (Hosts, PointerOverTwoEditors,
                          testing::Combine (testing::Values (Format::vst3, Format::clap), testing::ValuesIn (layouts)), caseName);
} // namespace
