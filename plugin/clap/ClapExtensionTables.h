#pragma once

// The CLAP extensions the plug-in offers, as the C tables the host calls; each entry
// forwards to the instance's ClapPlugin. There is no gui extension yet: hosts show their
// own controls. Any thread.
namespace ClapExtensionTables
{
const void* find (const char* extensionId) noexcept;
} // namespace ClapExtensionTables
