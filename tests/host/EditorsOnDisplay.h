#pragma once

#include "tests/clap/ClapTestHost.h"
#include "tests/clap/X11ParentWindow.h"

#include <clap/ext/gui.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The built plug-ins' editors at 900 x 300 on the display, for tests that click and type
// into them through the X server. Test thread = the host's UI thread.

// The VST3 instance's editor on the desktop with its top left corner at 40,40, opened.
std::unique_ptr<juce::AudioProcessorEditor> showVst3Editor (juce::AudioPluginInstance& instance);

// The built Vexmoor.clap's editor in a host window at the screen's top left corner, with the
// host's timers and descriptors offered to the plug-in.
class ClapEditorOnDisplay final
{
public:
    ClapEditorOnDisplay();
    ~ClapEditorOnDisplay();

    ClapEditorOnDisplay (const ClapEditorOnDisplay&) = delete;
    ClapEditorOnDisplay& operator= (const ClapEditorOnDisplay&) = delete;

    // Creates the plug-in and shows its editor; a failure is a fatal test failure.
    void open();

    // Destroys the editor and then the plug-in, as a host that removes it.
    void close();

    const clap_plugin_t& getPlugin() const { return plugin->get(); }
    const ClapTestPlugin& getTestPlugin() const { return *plugin; }
    unsigned long getHostWindow() const noexcept { return parent.getClapWindow().x11; }

    // Runs the host's event loop for a while.
    void pump (int milliseconds);

private:
    ClapTestHost host;
    X11ParentWindow parent { 900, 300 };
    std::unique_ptr<ClapTestPlugin> plugin;
    const clap_plugin_gui_t* gui = nullptr;
};
