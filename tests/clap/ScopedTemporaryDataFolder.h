#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Points VEXMOOR_DATA_DIR at a new temporary folder for its lifetime, so that the plug-ins
// a test creates never touch a real user's or the machine's folders; removes the folder
// and restores the variable afterwards. Set it up before the first plug-in is created.
class ScopedTemporaryDataFolder final
{
public:
    ScopedTemporaryDataFolder();
    ~ScopedTemporaryDataFolder();

    ScopedTemporaryDataFolder (const ScopedTemporaryDataFolder&) = delete;
    ScopedTemporaryDataFolder& operator= (const ScopedTemporaryDataFolder&) = delete;

    const std::filesystem::path& getFolder() const noexcept { return folder; }

private:
    std::filesystem::path folder;
    std::optional<std::string> previousValue;
};
