#include "tests/clap/LoadedClapTest.h"
#include "tests/clap/X11ParentWindow.h"

#include <clap/ext/gui.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>

namespace
{
using namespace std::chrono_literals;

size_t countOpenFiles()
{
    size_t count = 0;

    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator ("/proc/self/fd"))
        ++count;

    return count;
}

// Open files below the folder: the settings file the plug-in writes on a thread of its own a
// moment after the last resize.
size_t countOpenFilesIn (const std::filesystem::path& folder)
{
    size_t count = 0;
    std::error_code error;

    for (const auto& entry : std::filesystem::directory_iterator ("/proc/self/fd"))
    {
        const auto target = std::filesystem::read_symlink (entry.path(), error).string();
        count += ! error && target.rfind (folder.string(), 0) == 0 ? 1u : 0u;
    }

    return count;
}

// Processes blocks on a thread of its own, with a host parameter change now and then,
// until it is destroyed.
class AudioThread final
{
public:
    explicit AudioThread (ClapTestPlugin& pluginIn)
        : plugin (pluginIn)
        , thread ([this] { run(); })
    {
    }

    ~AudioThread()
    {
        running = false;
        thread.join();
    }

    int getBlocks() const noexcept { return blocks.load(); }
    bool stayedFinite() const noexcept { return finite.load(); }

private:
    void run()
    {
        const auto depth = plugin.findParameter ("Depth");
        StereoBuffer audio (256);

        for (uint64_t block = 0; running.load(); ++block)
        {
            ClapInputEvents events;

            if (block % 8 == 0)
                events.addParameterValue (0, depth, static_cast<double> (block % 100));

            audio.fillWithSine (block * 256, 48000.0, 0.5f, 220.0);
            plugin.process (ClapTestPlugin::ProcessCall::inPlace (audio, &events));

            for (const auto sample : audio.left)
                if (! std::isfinite (sample))
                    finite = false;

            ++blocks;
        }
    }

    ClapTestPlugin& plugin;
    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::atomic<bool> finite { true };
    std::thread thread;
};

// What of a main loop the host offers the plug-in.
struct HostLoop
{
    const char* name;
    bool timers, fds;
};

const HostLoop hostLoops[] {
    { "OnJucesOwnThread", false, false },
    { "HostTimers", true, false },
    { "HostDescriptors", false, true },
    { "HostTimersAndDescriptors", true, true },
};

// The editor through the built Vexmoor.clap, embedded into an X11 window of the test's own.
class ClapGui : public LoadedClapTest, public testing::WithParamInterface<HostLoop>
{
protected:
    void SetUp() override
    {
        if (! parent.isOpen())
            GTEST_SKIP() << "no X server";

        host.getRecordingHost().offerEventLoop (GetParam().timers, GetParam().fds);
        LoadedClapTest::SetUp();
        plugin = createPlugin();
        ASSERT_NE (plugin, nullptr);
        gui = static_cast<const clap_plugin_gui_t*> (plugin->getExtension (CLAP_EXT_GUI));
        ASSERT_NE (gui, nullptr);
    }

    void runLoop (std::chrono::milliseconds duration) { host.getRecordingHost().getEventLoop().pump (plugin->get(), duration); }

    std::pair<uint32_t, uint32_t> getSize() const
    {
        uint32_t width = 0, height = 0;
        EXPECT_TRUE (gui->get_size (&plugin->get(), &width, &height));
        return { width, height };
    }

    // Into the build's screenshot folder, for a person to look at.
    void saveScreenshot (const std::string& what) const
    {
        const std::filesystem::path folder (VEXMOOR_SCREENSHOT_FOLDER);
        std::filesystem::create_directories (folder);
        const auto name = "clap-embedded-" + what + "-" + GetParam().name + ".ppm";
        EXPECT_TRUE (parent.saveImage ((folder / name).string()));
    }

    X11ParentWindow parent { 900, 300 };
    std::unique_ptr<ClapTestPlugin> plugin;
    const clap_plugin_gui_t* gui = nullptr;
};

TEST_P (ClapGui, OffersEmbeddedX11Windows)
{
    const auto* p = &plugin->get();

    EXPECT_TRUE (gui->is_api_supported (p, CLAP_WINDOW_API_X11, false));
    EXPECT_FALSE (gui->is_api_supported (p, CLAP_WINDOW_API_X11, true));
    EXPECT_FALSE (gui->is_api_supported (p, CLAP_WINDOW_API_WAYLAND, false));
    EXPECT_FALSE (gui->is_api_supported (p, nullptr, false));

    const char* api = nullptr;
    bool isFloating = true;
    ASSERT_TRUE (gui->get_preferred_api (p, &api, &isFloating));
    EXPECT_STREQ (api, CLAP_WINDOW_API_X11);
    EXPECT_FALSE (isFloating);

    EXPECT_FALSE (gui->create (p, CLAP_WINDOW_API_X11, true));
    EXPECT_FALSE (gui->create (p, CLAP_WINDOW_API_WIN32, false));

    uint32_t width = 0, height = 0;
    EXPECT_FALSE (gui->get_size (p, &width, &height));
    EXPECT_FALSE (gui->set_scale (p, 2.0));
}

TEST_P (ClapGui, OpensResizesAndClosesWhileAudioRuns)
{
    const auto* p = &plugin->get();
    ASSERT_TRUE (plugin->activate (48000.0, 256));
    ASSERT_TRUE (plugin->startProcessing());

    struct Resize
    {
        uint32_t width, height;
        uint32_t expectedWidth, expectedHeight;
    };
    const Resize resizes[] {
        { 1200, 400, 1200, 400 },
        { 1800, 600, 1800, 600 },
        { 5000, 5000, 1800, 600 },
        { 2400, 800, 1800, 600 },
        { 100, 100, 600, 200 },
        { 300, 100, 600, 200 },
        { 4000000000u, 4000000000u, 1800, 600 },
    };

    const AudioThread audio (*plugin);
    size_t openFilesAfterFirstCycle = 0;

    // A new instance opens at its stored size, a reopened editor at the size it was left at.
    std::pair<uint32_t, uint32_t> openingSize { 900, 300 };
    const auto errorsBefore = X11ParentWindow::getErrorCount();

    for (int cycle = 0; cycle < 3; ++cycle)
    {
        SCOPED_TRACE ("cycle " + std::to_string (cycle));
        ASSERT_TRUE (gui->create (p, CLAP_WINDOW_API_X11, false));

        const auto [width, height] = getSize();
        EXPECT_EQ (std::make_pair (width, height), openingSize);

        parent.resize (width, height);
        const auto window = parent.getClapWindow();
        ASSERT_TRUE (gui->set_parent (p, &window));
        ASSERT_TRUE (gui->show (p));
        runLoop (300ms);

        EXPECT_EQ (parent.countChildWindows(), 1);

        if (cycle == 0)
            saveScreenshot ("opened");

        ASSERT_TRUE (gui->can_resize (p));
        clap_gui_resize_hints_t hints {};
        ASSERT_TRUE (gui->get_resize_hints (p, &hints));
        EXPECT_TRUE (hints.can_resize_horizontally && hints.can_resize_vertically && hints.preserve_aspect_ratio);
        EXPECT_EQ (hints.aspect_ratio_width, 3000u);
        EXPECT_EQ (hints.aspect_ratio_height, 1000u);

        for (const auto& r : resizes)
        {
            SCOPED_TRACE (std::to_string (r.width) + "x" + std::to_string (r.height));
            auto adjustedWidth = r.width, adjustedHeight = r.height;
            ASSERT_TRUE (gui->adjust_size (p, &adjustedWidth, &adjustedHeight));
            EXPECT_EQ (adjustedWidth, r.expectedWidth);
            EXPECT_EQ (adjustedHeight, r.expectedHeight);

            const auto takenAsAsked = r.width == r.expectedWidth && r.height == r.expectedHeight;
            EXPECT_EQ (gui->set_size (p, r.width, r.height), takenAsAsked);
            EXPECT_EQ (getSize(), std::make_pair (r.expectedWidth, r.expectedHeight));

            parent.resize (r.expectedWidth, r.expectedHeight);
            runLoop (60ms);

            const auto shown = parent.getFirstChildSize();
            ASSERT_TRUE (shown.has_value());
            EXPECT_EQ (shown->width, r.expectedWidth);
            EXPECT_EQ (shown->height, r.expectedHeight);
            openingSize = { r.expectedWidth, r.expectedHeight };

            // A picture once the editor has drawn itself at its largest size.
            if (cycle == 0 && r.width == 1800)
            {
                runLoop (500ms);
                saveScreenshot ("resized");
            }
        }

        EXPECT_TRUE (gui->hide (p));
        runLoop (50ms);
        EXPECT_TRUE (gui->show (p));
        runLoop (50ms);

        // Whatever the host offers drives the loop; the framework's messages, its timers'
        // included, arrive on its descriptors.
        const auto& loop = host.getRecordingHost().getEventLoop();
        EXPECT_EQ (loop.getNumTimers(), GetParam().timers ? 1u : 0u);
        EXPECT_EQ (loop.getTimerCalls() > 0, GetParam().timers);
        EXPECT_EQ (loop.getNumFds() >= 1, GetParam().fds);
        EXPECT_EQ (loop.getFdCalls() > 0, GetParam().fds);

        gui->destroy (p);
        runLoop (100ms);

        // The editor's window left the host's, and nothing of the loop stays registered.
        EXPECT_EQ (parent.countChildWindows(), 0);
        EXPECT_EQ (host.getRecordingHost().getEventLoop().getNumTimers(), 0u);
        EXPECT_EQ (host.getRecordingHost().getEventLoop().getNumFds(), 0u);

        // The first opening connects to the X server; later ones open nothing more. The settings
        // write the last resize asked for (300 ms after it) is let happen and finish: a file it
        // kept open for good would fail here too.
        runLoop (250ms);

        for (int wait = 0; wait < 100 && countOpenFilesIn (dataFolder.getFolder()) > 0; ++wait)
            runLoop (30ms);

        if (cycle == 0)
            openFilesAfterFirstCycle = countOpenFiles();
        else
            EXPECT_EQ (countOpenFiles(), openFilesAfterFirstCycle);
    }

    EXPECT_GT (audio.getBlocks(), 0);
    EXPECT_TRUE (audio.stayedFinite());

    // No drawing into a window that is gone, no request about a window that is not there.
    EXPECT_EQ (X11ParentWindow::getErrorCount(), errorsBefore);
}

TEST_P (ClapGui, EditorLeavesTheHostsWindowWhenThePluginIsDestroyedWithItOpen)
{
    const auto* p = &plugin->get();
    ASSERT_TRUE (gui->create (p, CLAP_WINDOW_API_X11, false));
    const auto window = parent.getClapWindow();
    ASSERT_TRUE (gui->set_parent (p, &window));
    runLoop (100ms);
    EXPECT_EQ (parent.countChildWindows(), 1);

    plugin.reset();
    EXPECT_EQ (parent.countChildWindows(), 0);
}

INSTANTIATE_TEST_SUITE_P (HostLoop, ClapGui, testing::ValuesIn (hostLoops),
                          [] (const testing::TestParamInfo<HostLoop>& loop) { return loop.param.name; });
} // namespace
