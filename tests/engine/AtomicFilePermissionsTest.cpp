/*
 * On POSIX systems only, tests how qf::platform::writeFileAtomically treats permission bits. A
 * replaced file keeps exactly the mode it had. A new file takes 0666 under the umask. A file
 * without owner write is refused and keeps its mode and old content. After a refusal no temporary
 * file stays behind in the folder.
 */
#include "engine/platform/AtomicFileWriter.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

#if ! JUCE_WINDOWS
#include <sys/stat.h>

namespace
{
// A file replaced through the atomic writer keeps the permissions the user gave it; a
// read-only one is left as it is.
class AtomicFilePermissions : public testing::Test
{
protected:
    static mode_t permissionsOf (const juce::File& file)
    {
        struct stat info
        {
        };
        // lstat reads the entry itself without following a link, and the mask keeps the
        // permission, setuid, setgid and sticky bits. 07777 on failure is a mode no case expects,
        // so a missing file fails the comparison.
        return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 ? info.st_mode & 07777 : 07777;
    }

    static void setPermissions (const juce::File& file, mode_t permissions)
    {
        ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), permissions), 0);
    }

    int filesInFolder() const { return folder.findChildFiles (juce::File::findFiles, false, "*").size(); }

    TemporaryDataFolder dataFolder;
    const juce::File folder = dataFolder.getFolder();
    const juce::File file = folder.getChildFile ("Lead.qfpreset");
    const juce::MemoryBlock content { "new", 3 };
};

TEST_F (AtomicFilePermissions, AReplacedFileKeepsItsPermissions)
{
    // Modes with group or other bits, an executable mode and a write-only one must each come back
    // exactly.
    for (const mode_t permissions : { 0600u, 0640u, 0604u, 0664u, 0755u, 0200u })
    {
        SCOPED_TRACE (testing::Message() << std::oct << permissions);
        ASSERT_TRUE (file.replaceWithText ("old"));
        setPermissions (file, permissions);

        ASSERT_TRUE (qf::platform::writeFileAtomically (file, content));
        EXPECT_EQ (permissionsOf (file), permissions);
        EXPECT_EQ (file.getSize(), 3);
        ASSERT_TRUE (file.deleteFile());
    }
}

TEST_F (AtomicFilePermissions, ANewFileTakesTheUsualPermissionsUnderTheUmask)
{
    // The umask is process-wide, so it is restored right after the write, before an assertion
    // could end the test early.
    const auto mask = ::umask (022);
    const auto written = qf::platform::writeFileAtomically (file, content);
    ::umask (mask);

    ASSERT_TRUE (written);
    // 0666 with the 022 bits cleared gives 0644.
    EXPECT_EQ (permissionsOf (file), 0644u);
}

TEST_F (AtomicFilePermissions, AReadOnlyFileIsNotReplaced)
{
    for (const mode_t permissions : { 0444u, 0400u, 0000u })
    {
        SCOPED_TRACE (testing::Message() << std::oct << permissions);
        ASSERT_TRUE (file.replaceWithText ("old"));
        setPermissions (file, permissions);

        EXPECT_FALSE (qf::platform::writeFileAtomically (file, content));
        EXPECT_EQ (permissionsOf (file), permissions);
        // Owner read is needed again before loadFileAsString can read the old content, for example
        // after 0000.
        setPermissions (file, 0600);
        EXPECT_EQ (file.loadFileAsString(), "old");
        // A count of 1 means the folder holds only the target itself.
        EXPECT_EQ (filesInFolder(), 1) << "no temporary file stays";
        ASSERT_TRUE (file.deleteFile());
    }
}
} // namespace
#endif
