#include "engine/presetfiles/PresetArchive.h"

#include "engine/formats/ArchiveEntryName.h"
#include "engine/formats/ZipEntryReading.h"
#include "engine/platform/AtomicFileBatch.h"
#include "engine/platform/FileLook.h"
#include "engine/platform/FileNameRules.h"
#include "engine/platform/FolderCreation.h"
#include "engine/platform/RegularFileReader.h"

#include <algorithm>
#include <set>

namespace qf
{
namespace
{
enum class EntryResult
{
    taken,
    skipped,
    failed
};

// A name no import may write, or a link: the whole archive is refused, before anything is
// written.
bool isRefusedEntry (const ZipEntryRecord& entry)
{
    const auto kind = readArchiveEntryName (entry.name).kind;
    return kind == ArchiveEntryName::Kind::unusable || (entry.isSymbolicLink && kind == ArchiveEntryName::Kind::file);
}

// Reads and checks every entry, writes those to be written to temporary files and folders
// it makes as needed, and puts them in place only when every entry passed; otherwise it
// removes what it made.
class ArchiveExtractor final
{
public:
    ArchiveExtractor (juce::InputStream& stream, const juce::File& folder, const PresetArchiveOptions& extractOptions)
        : archive (stream)
        , targetFolder (folder)
        , targetPrefix (folder.getFullPathName() + juce::File::getSeparatorString())
        , options (extractOptions)
    {
    }

    ~ArchiveExtractor()
    {
        if (succeeded)
            return;

        // The temporary files go first, so that the folders made for them are empty again.
        batch.reset();

        for (auto folder = madeFolders.rbegin(); folder != madeFolders.rend(); ++folder)
            folder->deleteFile();
    }

    EntryResult extract (const ZipEntryRecord& entry)
    {
        const auto name = readArchiveEntryName (entry.name);

        if (name.kind != ArchiveEntryName::Kind::file)
            return EntryResult::skipped;

        const auto target = platform::getFileBelow (targetFolder, name.relativePath);

        if (! target.getFullPathName().startsWith (targetPrefix) ||
            options.protectedFileNames.contains (target.getFileName(), true))
            return EntryResult::skipped;

        // Deeper folders than the browser shows, an empty entry (no preset is empty) and a
        // damaged one fail the archive.
        if (name.relativePath.retainCharacters ("/").length() > options.maxFolderDepth || entry.uncompressedSize == 0)
            return EntryResult::failed;

        unpackedBytes += entry.uncompressedSize;
        if (unpackedBytes > options.limits.maxUnpackedBytes)
            return EntryResult::failed;

        const auto content = readZipEntry (archive, entry);
        if (! content)
            return EntryResult::failed;

        // A folder, or a link to one, is never replaced by a file.
        const auto look = platform::lookAt (target);
        if (look.isFolder() || (look.kind == platform::FileLook::Kind::link && target.isDirectory()))
            return inTheWay();

        // A file kept as it is needs no folder made for it.
        if (! options.replaceExistingFiles && ! isToBeFilled (target, look))
            return take();

        switch (makeFolderFor (target.getParentDirectory()))
        {
            case platform::FolderMade::notAFolder: return inTheWay();
            case platform::FolderMade::failed: return EntryResult::failed;
            case platform::FolderMade::existed:
            case platform::FolderMade::created: break;
        }

        return batch->add (target, *content) ? take() : EntryResult::failed;
    }

    // Syncs once and moves every written file into place, in the order the entries came.
    bool finish()
    {
        succeeded = takenEntries > 0 && batch->commit();
        return succeeded;
    }

private:
    // A link or a folder where an entry goes: kept when only missing files are written, and
    // otherwise an entry that cannot be written, which fails the archive.
    EntryResult inTheWay() const { return options.replaceExistingFiles ? EntryResult::failed : EntryResult::skipped; }

    EntryResult take()
    {
        ++takenEntries;
        return EntryResult::taken;
    }

    // Folders are looked at once each, from the target folder down, and made where missing.
    platform::FolderMade makeFolderFor (const juce::File& folder)
    {
        if (folder == targetFolder)
            return makeTargetFolder();

        const auto path = folder.getFullPathName();
        if (knownFolders.count (path) != 0)
            return platform::FolderMade::existed;

        if (const auto above = makeFolderFor (folder.getParentDirectory());
            above != platform::FolderMade::existed && above != platform::FolderMade::created)
            return above;

        const auto made = platform::makeFolder (folder);
        noteFolder (folder, made);
        return made;
    }

    // The target folder may be a link the user made; only folders below it must not be.
    platform::FolderMade makeTargetFolder()
    {
        if (targetFolderReady || targetFolder.isDirectory())
        {
            targetFolderReady = true;
            return platform::FolderMade::existed;
        }

        if (! platform::makeFolderWithParents (targetFolder.getParentDirectory()))
            return platform::FolderMade::failed;

        const auto made = platform::makeFolder (targetFolder);
        targetFolderReady = made == platform::FolderMade::existed || made == platform::FolderMade::created;

        if (made == platform::FolderMade::created)
            madeFolders.push_back (targetFolder);

        return made;
    }

    void noteFolder (const juce::File& folder, platform::FolderMade made)
    {
        if (made == platform::FolderMade::existed || made == platform::FolderMade::created)
            knownFolders.insert (folder.getFullPathName());

        if (made == platform::FolderMade::created)
            madeFolders.push_back (folder);
    }

    // A zero-byte file is what a write that failed on a full disk used to leave; no preset
    // is empty, so it counts as missing.
    bool isToBeFilled (const juce::File& target, const platform::FileLook& look) const
    {
        if (look.kind == platform::FileLook::Kind::missing)
            return options.writeMissingFiles;

        return look.isRegularFile() && isEmptyRegularFile (target);
    }

    juce::InputStream& archive;
    const juce::File targetFolder;
    const juce::String targetPrefix;
    const PresetArchiveOptions& options;
    std::unique_ptr<platform::AtomicFileBatch> batch = std::make_unique<platform::AtomicFileBatch>();
    std::set<juce::String> knownFolders;
    std::vector<juce::File> madeFolders;
    juce::int64 unpackedBytes = 0;
    int takenEntries = 0;
    bool targetFolderReady = false;
    bool succeeded = false;
};

// The archive's entries in the order they are extracted: the one to be written last moved
// to the end.
std::vector<ZipEntryRecord> inExtractionOrder (std::vector<ZipEntryRecord> entries, const juce::String& writtenLast)
{
    if (writtenLast.isNotEmpty())
        std::stable_partition (entries.begin(), entries.end(),
                               [&writtenLast] (const ZipEntryRecord& entry)
                               { return entry.name.replaceCharacter ('\\', '/') != writtenLast; });

    return entries;
}
} // namespace

// Pipes and devices, also of size 0, are not taken for one.
bool isEmptyRegularFile (const juce::File& file) { return platform::readRegularFile (file, 0).has_value(); }

bool extractPresetArchive (juce::InputStream& archiveStream, const juce::File& targetFolder, const PresetArchiveOptions& options)
{
    if (targetFolder == juce::File())
        return false;

    const auto start = archiveStream.getPosition();
    if (! isZipArchiveSafeToOpen (archiveStream, options.limits) || ! archiveStream.setPosition (start))
        return false;

    const auto entries = readZipDirectory (archiveStream, options.limits);
    if (! entries || std::any_of (entries->begin(), entries->end(), isRefusedEntry))
        return false;

    ArchiveExtractor extractor (archiveStream, targetFolder, options);

    for (const auto& entry : inExtractionOrder (*entries, options.writtenLast))
        if (extractor.extract (entry) == EntryResult::failed)
            return false;

    return extractor.finish();
}

bool extractMissingPresetFiles (juce::InputStream& archiveStream, const juce::File& targetFolder, const juce::String& writtenLast)
{
    PresetArchiveOptions options;
    options.writtenLast = writtenLast;
    return extractPresetArchive (archiveStream, targetFolder, options);
}
} // namespace qf
