/*
 * Unpacks a zip archive into a folder, writing only entries whose targets are not there yet. It
 * checks the archive before opening it and rewinds the stream. Each entry is then passed to
 * extractEntry, except the one named writtenLast, which is extracted after all the others. That
 * way its presence can show that the rest were written.
 */
#include "engine/PresetArchive.h"

#include "engine/FolderContainment.h"
#include "engine/InputLimits.h"
#include "engine/ZipArchiveCheck.h"
#include "engine/platform/AtomicFileWriter.h"

namespace qf
{
namespace
{
// Turns backslash separators into slashes, so paths compare and resolve the same either way.
juce::String entryPath (const juce::ZipFile::ZipEntry& entry) { return entry.filename.replaceCharacter ('\\', '/'); }

bool isPresentOrLink (const juce::File& file) { return file.exists() || file.isSymbolicLink(); }

// Creates the missing folders from the target folder down; false when a link or a file
// stands in the way.
bool createFoldersDownTo (const juce::File& targetFolder, const juce::File& folder)
{
    // Walks up the parents to the target folder, then checks and creates each folder on the way
    // back down.
    if (folder == targetFolder)
        return true;

    if (! createFoldersDownTo (targetFolder, folder.getParentDirectory()))
        return false;

    // A link in the chain stops the walk, so writes never pass through a link.
    if (folder.isSymbolicLink())
        return false;

    return folder.isDirectory() || folder.createDirectory().wasOk();
}

// True when the entry was written or safely skipped.
bool extractEntry (juce::ZipFile& archive, int index, const juce::File& targetFolder)
{
    const auto* entry = archive.getEntry (index);
    const auto path = entryPath (*entry);
    const auto target = targetFolder.getChildFile (path);

    // Link entries, entries outside the folder, and targets already present as a file, folder or
    // link are skipped. They count as success, so extraction carries on.
    if (entry->isSymbolicLink || ! isInsideFolder (targetFolder, target) || isPresentOrLink (target))
        return true;

    // A trailing slash marks a folder entry.
    if (path.endsWithChar ('/'))
        return createFoldersDownTo (targetFolder, target);

    // When the parent folders cannot be made, the entry is skipped rather than failing the whole
    // archive.
    if (! createFoldersDownTo (targetFolder, target.getParentDirectory()))
        return true;

    const std::unique_ptr<juce::InputStream> stream (archive.createStreamForEntry (index));

    if (stream == nullptr)
        return false;

    juce::MemoryBlock content;
    // Reads at most maximumDocumentSize bytes of the entry.
    stream->readIntoMemoryBlock (content, static_cast<juce::pointer_sized_int> (maximumDocumentSize));
    return platform::writeFileAtomically (target, content);
}
} // namespace

bool extractMissingPresetFiles (juce::InputStream& archiveStream, const juce::File& targetFolder, const juce::String& writtenLast)
{
    if (targetFolder == juce::File())
        return false;

    const auto start = archiveStream.getPosition();
    // The check reads the stream, so it is put back at its start before the zip reader opens it.
    if (! isZipArchiveSafeToOpen (archiveStream) || ! archiveStream.setPosition (start))
        return false;

    juce::ZipFile archive (archiveStream);
    int lastIndex = -1;

    for (int index = 0; index < archive.getNumEntries(); ++index)
    {
        // When several entries match writtenLast, only the last of them is extracted; the earlier
        // ones are passed over.
        if (writtenLast.isNotEmpty() && entryPath (*archive.getEntry (index)) == writtenLast)
            lastIndex = index;
        else if (! extractEntry (archive, index, targetFolder))
            return false;
    }

    // When no entry matches, the result is true once every other entry succeeded.
    return lastIndex < 0 || extractEntry (archive, lastIndex, targetFolder);
}
} // namespace qf
