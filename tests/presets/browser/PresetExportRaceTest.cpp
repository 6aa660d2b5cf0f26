#include "presets/browser/PresetNotices.h"
#include "presets/library/PresetExport.h"
#include "tests/presets/browser/CommandsFixture.h"
#include "tests/support/HostileInput.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>
#include <unistd.h>

namespace
{
// Files that change between the plan and the write, or while they are read: the export
// ends with failure and no outside byte lands anywhere.
class PresetExportRace : public CommandsFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (source.getChildFile ("Sub").createDirectory());
        ASSERT_TRUE (chosen.createDirectory());
        writeSource ("A.qfpreset", "A");
        writeSource ("Sub/B.qfpreset", "B");
        ASSERT_TRUE (outside.getFolder().getChildFile ("B.qfpreset").replaceWithText (outsideText));
    }

    void writeSource (const juce::String& name, const juce::String& presetName) const
    {
        ASSERT_TRUE (source.getChildFile (name).replaceWithText (presetText ("VexmoorSettings", presetName, 10.0f)));
    }

    // True when no file below the folder holds the outside file's text.
    static bool holdsNoOutsideByte (const juce::File& root)
    {
        for (const auto& file : root.findChildFiles (juce::File::findFiles, true, "*"))
            if (file.loadFileAsString().contains (outsideText))
                return false;

        return true;
    }

    static constexpr const char* outsideText = "OUTSIDE-SECRET-OUTSIDE-SECRET";

    HostileInput::OutsideFolder outside;
    const juce::File source = dataFolder.getFolder().getChildFile ("Desktop/Source");
    const juce::File chosen = dataFolder.getFolder().getChildFile ("Desktop/Chosen");
};

// After the first block comes, the file is cut to half its length, as another program
// truncating it while it is read would.
class ShrinkingAfterFirstRead final : public juce::InputStream
{
public:
    ShrinkingAfterFirstRead (std::unique_ptr<juce::InputStream> opened, const juce::File& openedFile)
        : stream (std::move (opened))
        , file (openedFile)
    {
    }

    juce::int64 getTotalLength() override { return stream->getTotalLength(); }
    juce::int64 getPosition() override { return stream->getPosition(); }
    bool setPosition (juce::int64 position) override { return stream->setPosition (position); }
    bool isExhausted() override { return stream->isExhausted(); }

    int read (void* destination, int maxBytes) override
    {
        const auto got = stream->read (destination, maxBytes);

        if (! truncated)
        {
            truncated = true;
            EXPECT_EQ (::truncate (file.getFullPathName().toRawUTF8(), stream->getTotalLength() / 2), 0);
        }

        return got;
    }

private:
    std::unique_ptr<juce::InputStream> stream;
    const juce::File file;
    bool truncated = false;
};

TEST_F (PresetExportRace, AFileThatShrinksWhileItIsReadEndsTheExportWithFailure)
{
    // Larger than the framework's read block, so the truncation lands inside the file.
    const auto big = source.getChildFile ("Big.qfpreset");
    ASSERT_TRUE (big.replaceWithText (juce::String::repeatedString ("x", 20000)));
    const auto plan = presetExport::planFolderArchive (source);
    ASSERT_TRUE (plan.has_value());
    const auto target = chosen.getChildFile ("Source.zip");

    const auto shrinking = [] (const presetExport::PlannedFile& entry) -> std::unique_ptr<juce::InputStream>
    {
        auto opened = presetExport::openPlannedFile (entry);
        if (opened == nullptr || entry.file.getFileName() != "Big.qfpreset")
            return opened;
        return std::make_unique<ShrinkingAfterFirstRead> (std::move (opened), entry.file);
    };

    // A writer that spins on the shrunk file would never come back: the watchdog fails the
    // test instead of letting it hang.
    auto written = std::async (std::launch::async, [&] { return presetExport::writeFolderArchive (*plan, target, shrinking); });

    if (written.wait_for (std::chrono::seconds (60)) != std::future_status::ready)
    {
        ADD_FAILURE() << "the export still runs a minute after its file shrank";
        std::fflush (nullptr);
        std::_Exit (EXIT_FAILURE);
    }

    EXPECT_FALSE (written.get());
    EXPECT_EQ (listFiles (chosen), juce::StringArray()) << "no archive and no temporary file";
}

// A name swapped for a link between the plan and the write: a file, a folder above a file
// and a hard link to an outside file all lead elsewhere than what was planned.
TEST_F (PresetExportRace, ALinkSwappedInAfterThePlanPutsNoOutsideByteInTheArchive)
{
    struct Case
    {
        const char* what;
        std::function<void (const juce::File& sourceFolder, const juce::File& outsideFolder)> swap;
    };

    const Case cases[] = {
        { "a file became a link to an outside file",
          [] (const juce::File& sourceFolder, const juce::File& outsideFolder)
          {
              const auto planned = sourceFolder.getChildFile ("Sub/B.qfpreset");
              ASSERT_TRUE (planned.deleteFile());
              ASSERT_TRUE (outsideFolder.getChildFile ("B.qfpreset").createSymbolicLink (planned, true));
          } },
        { "a folder became a link to an outside folder",
          [] (const juce::File& sourceFolder, const juce::File& outsideFolder)
          {
              const auto planned = sourceFolder.getChildFile ("Sub");
              ASSERT_TRUE (planned.moveFileTo (sourceFolder.getSiblingFile ("Sub moved away")));
              ASSERT_TRUE (outsideFolder.createSymbolicLink (planned, true));
          } },
        { "a file became a hard link to an outside file",
          [] (const juce::File& sourceFolder, const juce::File& outsideFolder)
          {
              const auto planned = sourceFolder.getChildFile ("Sub/B.qfpreset");
              ASSERT_TRUE (planned.deleteFile());
              ASSERT_EQ (::link (outsideFolder.getChildFile ("B.qfpreset").getFullPathName().toRawUTF8(),
                                 planned.getFullPathName().toRawUTF8()),
                         0);
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        source.getSiblingFile ("Sub moved away").deleteRecursively();
        source.deleteRecursively();
        ASSERT_TRUE (source.getChildFile ("Sub").createDirectory());
        writeSource ("A.qfpreset", "A");
        writeSource ("Sub/B.qfpreset", "B");

        const auto plan = presetExport::planFolderArchive (source);
        ASSERT_TRUE (plan.has_value());
        ASSERT_EQ (plan->entries.size(), 2u);
        c.swap (source, outside.getFolder());

        const auto target = chosen.getChildFile ("Source.zip");
        EXPECT_FALSE (presetExport::writeFolderArchive (*plan, target));
        EXPECT_EQ (listFiles (chosen), juce::StringArray());
        EXPECT_TRUE (holdsNoOutsideByte (chosen));
        target.deleteFile();
    }
}

// Through the browser: the chooser was open while the planned file became a link.
TEST_F (PresetExportRace, AFailedExportSaysSoAndWritesNothing)
{
    writePreset ("User/A.qfpreset", "A");
    writePreset ("User/B.qfpreset", "B");
    makeCommandBrowser();
    browser->setSelectedPath (folder.getChildFile ("User").getFullPathName());

    press (exportButton);
    const auto planned = folder.getChildFile ("User/B.qfpreset");
    ASSERT_TRUE (planned.deleteFile());
    ASSERT_TRUE (outside.getFolder().getChildFile ("B.qfpreset").createSymbolicLink (planned, true));
    desktop.choose (chosen);

    EXPECT_EQ (browser->getNotice(), presetNotices::exportFailed);
    EXPECT_EQ (listFiles (chosen), juce::StringArray());
}
} // namespace
