/*
 * Creates a unique temporary folder and points the data-folder environment variable at it. On
 * destruction it restores the variable's earlier state, then deletes the folder.
 */
#include "tests/support/TemporaryDataFolder.h"

#include "engine/platform/PlatformFolders.h"

#include <cstdlib>

TemporaryDataFolder::TemporaryDataFolder()
    : folder (juce::File::createTempFile ("vexmoor-data"))
{
    folder.createDirectory();

    if (const char* previous = std::getenv (qf::platform::dataFolderVariable))
    {
        previousValue = previous;
        // The flag tells an earlier empty value apart from no value, so the destructor knows
        // whether to set the variable back or unset it.
        hadPreviousValue = true;
    }

    setenv (qf::platform::dataFolderVariable, folder.getFullPathName().toRawUTF8(), 1);
}

TemporaryDataFolder::~TemporaryDataFolder()
{
    if (hadPreviousValue)
        setenv (qf::platform::dataFolderVariable, previousValue.toRawUTF8(), 1);
    else
        unsetenv (qf::platform::dataFolderVariable);

    folder.deleteRecursively();
}
