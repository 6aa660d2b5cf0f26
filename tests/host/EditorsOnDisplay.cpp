/*
 * Opens the plug-in's editors on the X display at 900 × 300 for tests that click and type into
 * them. The VST3 editor is a JUCE desktop window; the CLAP editor goes through the GUI extension
 * into an X11 host parent window. Both then run the loop for the opening time before returning.
 * pump dereferences the plugin, so it may be called only after open has created one; close returns
 * at once without a plugin, so calling it again from the destructor does nothing.
 */
#include "tests/host/EditorsOnDisplay.h"

#include "tests/support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
// The editor's opening, with room for a loaded machine: a click before it has ended would miss.
constexpr int openingMilliseconds = 500;
} // namespace

std::unique_ptr<juce::AudioProcessorEditor> showVst3Editor (juce::AudioPluginInstance& instance)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (instance.createEditorIfNeeded());

    if (editor == nullptr)
        return nullptr;

    editor->setTopLeftPosition (40, 40);
    editor->addToDesktop (0);
    editor->setVisible (true);
    editor->setSize (900, 300);
    MessageLoop::runFor (openingMilliseconds);
    return editor;
}

ClapEditorOnDisplay::ClapEditorOnDisplay() { host.getRecordingHost().offerEventLoop (true, true); }

ClapEditorOnDisplay::~ClapEditorOnDisplay() { close(); }

void ClapEditorOnDisplay::open()
{
    ASSERT_TRUE (host.isLoaded()) << host.getError();
    ASSERT_TRUE (parent.isOpen());
    plugin = host.createPlugin();
    ASSERT_NE (plugin, nullptr);

    const auto* p = &plugin->get();
    const auto* extension = static_cast<const clap_plugin_gui_t*> (plugin->getExtension (CLAP_EXT_GUI));
    ASSERT_NE (extension, nullptr);
    // Embedded in a host X11 window: false asks for a non-floating editor.
    ASSERT_TRUE (extension->create (p, CLAP_WINDOW_API_X11, false));
    // Kept only after create succeeds, so close destroys only a GUI that exists.
    gui = extension;
    ASSERT_TRUE (gui->set_size (p, 900, 300));
    const auto window = parent.getClapWindow();
    ASSERT_TRUE (gui->set_parent (p, &window));
    ASSERT_TRUE (gui->show (p));
    pump (openingMilliseconds);
}

void ClapEditorOnDisplay::close()
{
    if (plugin == nullptr)
        return;

    if (gui != nullptr)
    {
        // The GUI is destroyed and the loop pumped while the plugin still lives; the plugin is
        // reset only afterwards.
        gui->destroy (&plugin->get());
        pump (100);
    }

    gui = nullptr;
    plugin.reset();
}

void ClapEditorOnDisplay::pump (int milliseconds)
{
    host.getRecordingHost().getEventLoop().pump (plugin->get(), std::chrono::milliseconds (milliseconds));
}
