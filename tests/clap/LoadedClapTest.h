#pragma once

#include "tests/clap/ClapTestHost.h"
#include "tests/clap/ScopedTemporaryDataFolder.h"

#include <gtest/gtest.h>

// A test over the built Vexmoor.clap, loaded after its temporary data folder is in place
// and unloaded before the folder goes.
class LoadedClapTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (host.isLoaded()) << host.getError(); }

    std::unique_ptr<ClapTestPlugin> createPlugin()
    {
        auto plugin = host.createPlugin();
        EXPECT_NE (plugin, nullptr);
        return plugin;
    }

    ScopedTemporaryDataFolder dataFolder;
    ClapTestHost host;
};
