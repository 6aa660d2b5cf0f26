/*
 * Checks when the CLAP adapter asks the host to resize. An editor that resizes itself triggers one
 * request carrying its new size, while a size set by the host triggers none. Destroying the gui
 * releases the editor, after which a new one can be created, but not a second while one exists.
 * The fixture creates the processor itself and keeps a raw pointer to it so that tests can reach
 * the active editor.
 */
#include "engine/processor/qf_AudioProcessor.h"
#include "plugin/clap/ClapPlugin.h"
#include "tests/clap/ClapTestPlugin.h"
#include "tests/clap/RecordingClapHost.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

namespace
{
// The adapter's gui over a processor of its own, so that the test can change the editor's
// size the way the editor's own corner does.
class ClapGuiResizeRequest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::unique_ptr<qf_AudioProcessor> created (dynamic_cast<qf_AudioProcessor*> (createPluginFilter()));
        ASSERT_NE (created, nullptr);
        // The pointer stays usable after ownership moves to the adapter.
        processor = created.get();

        auto* adapter = new ClapPlugin (host.getHost(), std::move (created));
        plugin = std::make_unique<ClapTestPlugin> (*adapter->getClapPlugin());
        gui = static_cast<const clap_plugin_gui_t*> (plugin->getExtension (CLAP_EXT_GUI));
        ASSERT_NE (gui, nullptr);
        ASSERT_TRUE (gui->create (&plugin->get(), CLAP_WINDOW_API_X11, false));
    }

    void TearDown() override
    {
        // gui stays null if SetUp failed before finding the extension.
        if (gui != nullptr)
            gui->destroy (&plugin->get());
    }

    TemporaryDataFolder dataFolder;
    RecordingClapHost host;
    std::unique_ptr<ClapTestPlugin> plugin;
    qf_AudioProcessor* processor = nullptr;
    const clap_plugin_gui_t* gui = nullptr;
};

TEST_F (ClapGuiResizeRequest, AsksTheHostWhenTheEditorResizesItself)
{
    auto* editor = processor->getActiveEditor();
    ASSERT_NE (editor, nullptr);

    // 1200 × 400 keeps the editor's 3:1 shape.
    editor->setSize (1200, 400);
    EXPECT_EQ (host.getResizeRequests(), 1);
    EXPECT_EQ (host.getRequestedWidth(), 1200u);
    EXPECT_EQ (host.getRequestedHeight(), 400u);
}

TEST_F (ClapGuiResizeRequest, DoesNotAskWhenTheHostSetsTheSize)
{
    // A size set through the host's call must not be echoed back as a request.
    EXPECT_TRUE (gui->set_size (&plugin->get(), 1500, 500));
    EXPECT_EQ (processor->getActiveEditor()->getWidth(), 1500);
    EXPECT_EQ (host.getResizeRequests(), 0);
}

TEST_F (ClapGuiResizeRequest, HandsTheEditorBackOnDestroy)
{
    EXPECT_NE (processor->getActiveEditor(), nullptr);
    gui->destroy (&plugin->get());
    EXPECT_EQ (processor->getActiveEditor(), nullptr);

    // A second editor after the first.
    ASSERT_TRUE (gui->create (&plugin->get(), CLAP_WINDOW_API_X11, false));
    EXPECT_NE (processor->getActiveEditor(), nullptr);
    // While an editor exists, a further create is refused.
    EXPECT_FALSE (gui->create (&plugin->get(), CLAP_WINDOW_API_X11, false));
}
} // namespace
