#include "engine/platform/PlatformFolders.h"
#include "engine/processor/VexmoorAudioProcessor.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
TEST (PlatformFolders, DataFolderFollowsTheOverride)
{
    const TemporaryDataFolder dataFolder;
    EXPECT_EQ (qf::platform::getMachineDataFolder(), dataFolder.getFolder());

    const VexmoorAudioProcessor processor;
    EXPECT_EQ (processor.presetsFolder, dataFolder.getPresetsFolder());
}

// A relative, empty-looking or non-UTF-8 override never becomes a path at the filesystem
// root, in the working folder or elsewhere: the processor then keeps no preset folder and
// skips its files.
TEST (PlatformFolders, RelativeOverrideGivesNoFolder)
{
    const TemporaryDataFolder dataFolder;

    for (const auto* value : { "relative/folder", " ", "/tmp/Jos\xe9" })
    {
        SCOPED_TRACE (value);
        setenv (qf::platform::dataFolderVariable, value, 1);
        EXPECT_EQ (qf::platform::getMachineDataFolder(), juce::File());

        const VexmoorAudioProcessor processor;
        EXPECT_EQ (processor.presetsFolder, juce::File());
        EXPECT_EQ (processor.getCurrentPresetName(), "- Init -");
    }
}
} // namespace
