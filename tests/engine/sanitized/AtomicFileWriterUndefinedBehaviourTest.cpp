/*
 * Writes an empty block whose data pointer is null, both through writeFileAtomically and through
 * an AtomicFileWriter stream given a null, zero-length write. Both must succeed and leave one
 * empty file and no stray temporary file in the folder.
 */
#include "engine/platform/AtomicFileWriter.h"

#include <gtest/gtest.h>

namespace
{
// The writer built alone under UndefinedBehaviorSanitizer, which stops at the first report.
TEST (AtomicFileWriterUndefinedBehaviour, AnEmptyBlockWithoutDataIsWrittenAsAnEmptyFile)
{
    const juce::TemporaryFile folderName;
    const auto folder = folderName.getFile();
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile ("Empty.qfpreset");

    const juce::MemoryBlock empty;
    ASSERT_EQ (empty.getData(), nullptr);
    EXPECT_TRUE (qf::platform::writeFileAtomically (file, empty));
    EXPECT_EQ (file.getSize(), 0);

    qf::platform::AtomicFileWriter writer (file);
    ASSERT_NE (writer.getStream(), nullptr);
    EXPECT_TRUE (writer.getStream()->write (nullptr, 0));
    EXPECT_TRUE (writer.commit());

    // Exactly one file means that no temporary file from either write was left beside the target.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*").size(), 1);
    folder.deleteRecursively();
}
} // namespace
