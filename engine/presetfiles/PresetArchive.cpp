#include "engine/presetfiles/PresetArchive.h"

#include "engine/formats/ArchiveEntryConflicts.h"
#include "engine/formats/ArchiveEntryName.h"
#include "engine/formats/ZipEntryReading.h"
#include "engine/platform/AtomicFileBatch.h"
#include "engine/platform/FileLook.h"
#include "engine/platform/FileNameRules.h"
#include "engine/platform/FolderCreation.h"
#include "engine/platform/RegularFileReader.h"

#include <algorithm>
#include <map>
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

// Plans every entry against the folder before anything is written (which to write, which
// to keep, what fails the archive), then reads and checks each, writes those to be written
// to temporary files and folders it makes as needed, and puts them in place only when every
// entry passed; otherwise it removes what it made.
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

    // Decides from the entry's name and one look at the folder what becomes of it; writes
    // nothing.
    EntryResult plan (const ZipEntryRecord& entry)
    {
        const auto name = readArchiveEntryName (entry.name);

        if (name.kind != ArchiveEntryName::Kind::file)
            return EntryResult::skipped;

        const auto target = platform::getFileBelow (targetFolder, name.relativePath);

        if (! target.getFullPathName().startsWith (targetPrefix) ||
            options.protectedFileNames.contains (target.getFileName(), true))
            return EntryResult::skipped;

        // Deeper folders than the browser shows, an empty entry (no preset is empty) and one
        // past the unpacked limit fail the archive.
        if (name.relativePath.retainCharacters ("/").length() > options.maxFolderDepth || entry.uncompressedSize == 0)
            return EntryResult::failed;

        unpackedBytes += entry.uncompressedSize;
        if (unpackedBytes > options.limits.maxUnpackedBytes)
            return EntryResult::failed;

        // Every entry not passed over is read and checked, a kept one too.
        const auto write = decideWrite (target);
        if (write == Write::inTheWay)
            return inTheWay (entry);

        plannedEntries.push_back ({ &entry, target, write == Write::yes });
        ++takenEntries;
        return EntryResult::taken;
    }

    // Reads and checks every planned entry, writes those to be written, then syncs once and
    // moves every written file into place, in the order the entries came.
    bool finish()
    {
        for (const auto& planned : plannedEntries)
            if (! readAndWrite (planned))
                return false;

        succeeded = takenEntries > 0 && batch->commit();
        return succeeded;
    }

private:
    enum class Write
    {
        yes,
        keep,
        inTheWay
    };

    struct PlannedEntry
    {
        const ZipEntryRecord* entry;
        juce::File target;
        bool written;
    };

    // Whether the entry's file is written, kept as it is, or has something in the way: a
    // folder or a link to one where the file goes (when replacing, anything but a regular
    // file), or anything but a folder where it needs one.
    Write decideWrite (const juce::File& target)
    {
        if (! isFolderOrMissing (target.getParentDirectory()))
            return Write::inTheWay;

        const auto look = platform::lookAt (target);

        // A folder, or a link to one, is never replaced by a file.
        if (look.isFolder() || (look.kind == platform::FileLook::Kind::link && target.isDirectory()))
            return Write::inTheWay;

        // Replacing: only a missing or a regular file is replaced; a link is never followed
        // nor removed.
        if (options.replaceExistingFiles)
            return look.kind == platform::FileLook::Kind::missing || look.isRegularFile() ? Write::yes : Write::inTheWay;

        return isToBeFilled (target, look) ? Write::yes : Write::keep;
    }

    // Something in the way fails the archive when replacing files; otherwise the entry is
    // kept out, though read and checked all the same.
    EntryResult inTheWay (const ZipEntryRecord& entry)
    {
        if (options.replaceExistingFiles)
            return EntryResult::failed;

        plannedEntries.push_back ({ &entry, {}, false });
        return EntryResult::skipped;
    }

    bool readAndWrite (const PlannedEntry& planned)
    {
        const auto content = readZipEntry (archive, *planned.entry);
        if (! content)
            return false;

        if (! planned.written)
            return true;

        switch (makeFolderFor (planned.target.getParentDirectory()))
        {
            case platform::FolderMade::notAFolder:
            case platform::FolderMade::failed: return false;
            case platform::FolderMade::existed:
            case platform::FolderMade::created: break;
        }

        return batch->add (planned.target, *content);
    }

    // Whether the folder is one, or missing with only folders (or nothing) above it up to
    // the target folder, which may itself be a link the user made. Each folder is looked
    // at once.
    bool isFolderOrMissing (const juce::File& folder)
    {
        if (folder == targetFolder)
            return targetFolder.isDirectory() || platform::lookAt (targetFolder).kind == platform::FileLook::Kind::missing;

        const auto path = folder.getFullPathName();
        if (const auto known = lookedAtFolders.find (path); known != lookedAtFolders.end())
            return known->second;

        const auto kind = platform::lookAt (folder).kind;
        const auto usable = (kind == platform::FileLook::Kind::folder || kind == platform::FileLook::Kind::missing) &&
                            isFolderOrMissing (folder.getParentDirectory());
        lookedAtFolders.emplace (path, usable);
        return usable;
    }

    // Folders are made from the target folder down where missing.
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
    std::vector<PlannedEntry> plannedEntries;
    std::map<juce::String, bool> lookedAtFolders;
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

    // Names no import may write, and entries that would take one name, refuse the archive.
    const auto entries = readZipDirectory (archiveStream, options.limits);
    if (! entries || std::any_of (entries->begin(), entries->end(), isRefusedEntry) || hasConflictingEntries (*entries))
        return false;

    // The extractor keeps pointers to these entries.
    const auto ordered = inExtractionOrder (*entries, options.writtenLast);
    ArchiveExtractor extractor (archiveStream, targetFolder, options);

    for (const auto& entry : ordered)
        if (extractor.plan (entry) == EntryResult::failed)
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
