#pragma once

#include "tests/clap/ClapTestPlugin.h"
#include "tests/clap/RecordingClapHost.h"

#include <clap/entry.h>
#include <clap/plugin-factory.h>

#include <memory>
#include <string>

// A CLAP host of our own: opens a .clap with dlopen, initialises its entry and creates
// plug-ins through its factory, as hosts do. Deinitialises and closes the library on
// destruction, so every plug-in it created must be destroyed first.
class ClapTestHost final
{
public:
    // The Vexmoor.clap of this build.
    static std::string getBuiltPluginPath();

    explicit ClapTestHost (const std::string& pluginPath = getBuiltPluginPath());
    ~ClapTestHost();

    ClapTestHost (const ClapTestHost&) = delete;
    ClapTestHost& operator= (const ClapTestHost&) = delete;

    // False with a reason in getError() when the library, its entry or init failed.
    bool isLoaded() const noexcept { return initialised; }
    const std::string& getError() const noexcept { return error; }

    void* getLibraryHandle() const noexcept { return library; }
    const clap_plugin_entry_t& getEntry() const noexcept { return *entry; }
    const clap_plugin_factory_t* getFactory() const;
    RecordingClapHost& getRecordingHost() noexcept { return host; }

    // The plug-in with the given id, initialised; nullptr when the factory refuses it.
    std::unique_ptr<ClapTestPlugin> createPlugin (const char* pluginId = "com.quillfen.vexmoor");

private:
    RecordingClapHost host;
    void* library = nullptr;
    const clap_plugin_entry_t* entry = nullptr;
    bool initialised = false;
    std::string error;
};
