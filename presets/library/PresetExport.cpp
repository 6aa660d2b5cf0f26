#include "presets/library/PresetExport.h"

#include "engine/formats/ArchiveEntryName.h"
#include "engine/formats/InputLimits.h"
#include "engine/platform/AtomicFileWriter.h"
#include "engine/platform/FileLook.h"
#include "engine/platform/RegularFileStream.h"
#include "presets/library/PresetPaths.h"

namespace presetExport
{
namespace
{
// Opens its file only when the archive writer first reads it, so one file at a time is
// open however many the archive holds. A file that cannot be opened, or gives less than it
// still holds by its length (it shrank, or a read failed), reads as an error, which ends
// the archive: the framework's writer reads until the stream says it is exhausted.
class PlannedFileStream final : public juce::InputStream
{
public:
    PlannedFileStream (const PlannedFile& plannedEntry, const PlannedFileOpener& openFile)
        : entry (plannedEntry)
        , opener (openFile)
    {
    }

    juce::int64 getTotalLength() override { return opened() ? stream->getTotalLength() : -1; }
    juce::int64 getPosition() override { return opened() ? stream->getPosition() : 0; }
    bool setPosition (juce::int64 position) override { return opened() && stream->setPosition (position); }
    bool isExhausted() override { return opened() && stream->isExhausted(); }

    int read (void* destination, int maxBytes) override
    {
        if (! opened())
            return -1;

        const auto expected =
            juce::jlimit (juce::int64 { 0 }, juce::int64 { maxBytes }, stream->getTotalLength() - stream->getPosition());
        const auto got = stream->read (destination, maxBytes);
        return got == expected ? got : -1;
    }

private:
    bool opened()
    {
        if (! triedToOpen)
        {
            triedToOpen = true;
            stream = opener (entry);
        }

        return stream != nullptr;
    }

    const PlannedFile entry;
    const PlannedFileOpener& opener;
    std::unique_ptr<juce::InputStream> stream;
    bool triedToOpen = false;

    JUCE_DECLARE_NON_COPYABLE (PlannedFileStream)
};

juce::String makeStoredName (const juce::File& folder, const juce::File& file)
{
    const auto relative = file.getRelativePathFrom (folder);
    return juce::File::getSeparatorChar() == '/' ? relative : relative.replaceCharacter (juce::File::getSeparatorChar(), '/');
}
} // namespace

std::optional<FolderArchivePlan> planFolderArchive (const juce::File& folder, const qf::ZipArchiveLimits& limits)
{
    FolderArchivePlan plan;
    plan.limits = limits;
    auto bytesLeft = limits.maxUnpackedBytes;

    // Symbolic links, and everything reached through one, are left out, so an export never
    // reads outside the folder. The walk stops at the first file past a limit, however
    // many more the folder holds.
    for (const auto& found :
         juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles, juce::File::FollowSymlinks::no))
    {
        const auto& file = found.getFile();

        if (! qf::isInsideFolder (folder, file))
            continue;

        // Anything but a regular file we may read is no preset: it is left out. The look
        // does not follow a link at the name, so a link is no regular file.
        const auto look = qf::platform::lookAt (file);

        if (! look.isRegularFile() || ! file.hasReadAccess())
            continue;

        // Read back as an import reads it: what the browser hides stays out, as it does not
        // show; a name the import would refuse or put elsewhere, or an empty file, refuses
        // the export.
        auto storedName = makeStoredName (folder, file);
        const auto name = qf::readArchiveEntryName (storedName);

        if (name.kind == qf::ArchiveEntryName::Kind::hidden)
            continue;

        if (name.kind != qf::ArchiveEntryName::Kind::file || name.relativePath != storedName || look.size == 0 ||
            look.size > bytesLeft || static_cast<int> (plan.entries.size()) == limits.maxEntries ||
            static_cast<int> (storedName.getNumBytesAsUTF8()) > limits.maxNameBytes)
            return std::nullopt;

        bytesLeft -= look.size;
        plan.entries.push_back ({ file, std::move (storedName), look });
    }

    return plan;
}

std::unique_ptr<juce::InputStream> openPlannedFile (const PlannedFile& planned)
{
    return qf::platform::openLookedAtFile (planned.file, planned.look);
}

bool writeFolderArchive (const FolderArchivePlan& plan, const juce::File& target, const PlannedFileOpener& openFile)
{
    juce::ZipFile::Builder builder;

    for (const auto& entry : plan.entries)
        builder.addEntry (new PlannedFileStream (entry, openFile), 0, entry.storedName, entry.look.modified);

    qf::platform::AtomicFileWriter writer (target);
    auto* stream = writer.getStream();

    if (stream == nullptr || ! builder.writeToStream (*stream, nullptr))
        return false;

    // The import's check reads only the end and the directories back.
    stream->flush();
    const auto written = qf::platform::openRegularFile (writer.getTemporaryFile(), plan.limits.maxArchiveBytes);
    return written != nullptr && qf::isZipArchiveSafeToOpen (*written, plan.limits) && writer.commit();
}

std::optional<PlannedFile> planPresetCopy (const juce::File& preset)
{
    const auto look = qf::platform::lookAt (preset);

    if (! look.isRegularFile() || look.size > static_cast<juce::int64> (qf::maximumDocumentSize))
        return std::nullopt;

    return PlannedFile { preset, preset.getFileName(), look };
}

bool writePresetCopy (const PlannedFile& preset, const juce::File& target)
{
    const auto stream = openPlannedFile (preset);
    if (stream == nullptr)
        return false;

    juce::MemoryBlock content;
    const auto length = stream->getTotalLength();
    stream->readIntoMemoryBlock (content, static_cast<juce::pointer_sized_int> (length));

    return static_cast<juce::int64> (content.getSize()) == length && qf::platform::writeFileAtomically (target, content);
}
} // namespace presetExport
