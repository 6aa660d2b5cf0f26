/*
 * Creates a unique temporary folder and points the data-folder variable at it. On destruction it
 * restores the earlier value or unsets the variable, then deletes the folder.
 */
#include "tests/clap/ScopedTemporaryDataFolder.h"

#include <cstdlib>
#include <stdexcept>

namespace
{
constexpr const char* dataFolderVariable = "VEXMOOR_DATA_DIR";
} // namespace

ScopedTemporaryDataFolder::ScopedTemporaryDataFolder()
{
    auto pattern = (std::filesystem::temp_directory_path() / "vexmoor-clap-XXXXXX").string();

    // mkdtemp fills in the XXXXXX in place, so afterwards the string holds the real path.
    if (mkdtemp (pattern.data()) == nullptr)
        throw std::runtime_error ("cannot create a temporary data folder");

    folder = pattern;

    if (const char* previous = std::getenv (dataFolderVariable))
        previousValue = previous;

    setenv (dataFolderVariable, folder.c_str(), 1);
}

ScopedTemporaryDataFolder::~ScopedTemporaryDataFolder()
{
    if (previousValue.has_value())
        setenv (dataFolderVariable, previousValue->c_str(), 1);
    else
        unsetenv (dataFolderVariable);

    std::error_code ignored;
    // Removal errors are ignored, so the destructor does not throw.
    std::filesystem::remove_all (folder, ignored);
}
