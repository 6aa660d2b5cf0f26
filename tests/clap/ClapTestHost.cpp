#include "tests/clap/ClapTestHost.h"

#include <dlfcn.h>

namespace
{
// Under AddressSanitizer the plug-in stays mapped after dlclose: LeakSanitizer's exit-time
// scan otherwise walks the thread data of the system libraries it pulled in (libcurl,
// GnuTLS), gone with it, and crashes instead of reporting. GCC tells of the sanitizer with
// __SANITIZE_ADDRESS__, clang before version 15 only through __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEXMOOR_CLANG_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(VEXMOOR_CLANG_ADDRESS_SANITIZER)
constexpr int extraOpenFlags = RTLD_NODELETE;
#else
constexpr int extraOpenFlags = 0;
#endif
} // namespace

std::string ClapTestHost::getBuiltPluginPath() { return VEXMOOR_CLAP_PATH; }

ClapTestHost::ClapTestHost (const std::string& pluginPath)
{
    library = dlopen (pluginPath.c_str(), RTLD_NOW | RTLD_LOCAL | extraOpenFlags);

    if (library == nullptr)
    {
        error = dlerror();
        return;
    }

    entry = static_cast<const clap_plugin_entry_t*> (dlsym (library, "clap_entry"));

    if (entry == nullptr)
        error = "no clap_entry";
    else if (! clap_version_is_compatible (entry->clap_version))
        error = "incompatible CLAP version";
    else if (! entry->init (pluginPath.c_str()))
        error = "entry init failed";
    else
        initialised = true;
}

ClapTestHost::~ClapTestHost()
{
    if (initialised)
        entry->deinit();

    if (library != nullptr)
        dlclose (library);
}

const clap_plugin_factory_t* ClapTestHost::getFactory() const
{
    return static_cast<const clap_plugin_factory_t*> (entry->get_factory (CLAP_PLUGIN_FACTORY_ID));
}

std::unique_ptr<ClapTestPlugin> ClapTestHost::createPlugin (const char* pluginId)
{
    const auto* factory = getFactory();
    const auto* plugin = factory != nullptr ? factory->create_plugin (factory, &host.getHost(), pluginId) : nullptr;

    if (plugin == nullptr)
        return nullptr;

    auto created = std::make_unique<ClapTestPlugin> (*plugin);
    return created->isInitialised() ? std::move (created) : nullptr;
}
