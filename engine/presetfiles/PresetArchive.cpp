#include "engine/presetfiles/PresetArchive.h"

#include "engine/formats/ArchiveEntryName.h"
#include "engine/platform/AtomicFileWriter.h"
#include "engine/platform/FileNameRules.h"
#include "engine/platform/RegularFileReader.h"

namespace qf
{
namespace
{
constexpr int copyBlockBytes = 65536;

// True when the file lies below the folder with no symbolic link between them.
bool liesPlainlyBelow (const juce::File& folder, const juce::File& file)
{
    if (! file.isAChildOf (folder))
        return false;

    for (auto step = file.getParentDirectory(); step != folder; step = step.getParentDirectory())
        if (step.isSymbolicLink() || (step.exists() && ! step.isDirectory()))
            return false;

    return true;
}

enum class EntryResult
{
    written,
    skipped,
    failed
};

// A name no import may write, or a link: the whole archive is refused, before anything is
// written.
bool isRefusedEntry (const juce::ZipFile::ZipEntry& entry)
{
    const auto kind = readArchiveEntryName (entry.filename).kind;
    return kind == ArchiveEntryName::Kind::unusable || (entry.isSymbolicLink && kind == ArchiveEntryName::Kind::file);
}

class ArchiveExtractor final
{
public:
    ArchiveExtractor (juce::ZipFile& zip, const juce::File& folder, const PresetArchiveOptions& extractOptions)
        : archive (zip)
        , targetFolder (folder)
        , options (extractOptions)
    {
    }

    EntryResult extract (int index)
    {
        const auto* entry = archive.getEntry (index);
        const auto name = readArchiveEntryName (entry->filename);

        if (isRefusedEntry (*entry))
            return EntryResult::failed;

        if (name.kind != ArchiveEntryName::Kind::file)
            return EntryResult::skipped;

        const auto target = platform::getFileBelow (targetFolder, name.relativePath);

        if (options.protectedFileNames.contains (target.getFileName(), true))
            return EntryResult::skipped;

        // A link or a folder in the way: kept when only missing files are written, and
        // otherwise an entry that cannot be written, which fails the archive.
        if (! liesPlainlyBelow (targetFolder, target) || target.isDirectory())
            return options.replaceExistingFiles ? EntryResult::failed : EntryResult::skipped;

        if (! options.replaceExistingFiles && ! isToBeFilled (target))
            return EntryResult::skipped;

        if (! target.getParentDirectory().createDirectory())
            return EntryResult::failed;

        return writeEntry (index, target) ? EntryResult::written : EntryResult::failed;
    }

private:
    // A zero-byte file is what a write that failed on a full disk used to leave; no preset
    // is empty, so it counts as missing.
    bool isToBeFilled (const juce::File& target) const
    {
        if (target.isSymbolicLink())
            return false;

        if (! target.exists())
            return options.writeMissingFiles;

        return isEmptyRegularFile (target);
    }

    bool writeEntry (int index, const juce::File& target)
    {
        const std::unique_ptr<juce::InputStream> source (archive.createStreamForEntry (index));
        juce::MemoryBlock content;

        return source != nullptr && readWithinLimit (*source, content) && platform::writeFileAtomically (target, content);
    }

    bool readWithinLimit (juce::InputStream& source, juce::MemoryBlock& content)
    {
        juce::MemoryOutputStream out (content, false);
        juce::HeapBlock<char> block (copyBlockBytes);

        for (;;)
        {
            const auto read = source.read (block.get(), copyBlockBytes);
            if (read <= 0)
                return read == 0;

            unpackedBytes += read;
            if (unpackedBytes > options.limits.maxUnpackedBytes || ! out.write (block.get(), static_cast<size_t> (read)))
                return false;
        }
    }

    juce::ZipFile& archive;
    const juce::File targetFolder;
    const PresetArchiveOptions& options;
    juce::int64 unpackedBytes = 0;
};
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

    juce::ZipFile archive (archiveStream);

    for (int index = 0; index < archive.getNumEntries(); ++index)
        if (isRefusedEntry (*archive.getEntry (index)))
            return false;

    ArchiveExtractor extractor (archive, targetFolder, options);
    int lastIndex = -1;

    for (int index = 0; index < archive.getNumEntries(); ++index)
    {
        if (options.writtenLast.isNotEmpty() &&
            archive.getEntry (index)->filename.replaceCharacter ('\\', '/') == options.writtenLast)
            lastIndex = index;
        else if (extractor.extract (index) == EntryResult::failed)
            return false;
    }

    return lastIndex < 0 || extractor.extract (lastIndex) != EntryResult::failed;
}

bool extractMissingPresetFiles (juce::InputStream& archiveStream, const juce::File& targetFolder, const juce::String& writtenLast)
{
    PresetArchiveOptions options;
    options.writtenLast = writtenLast;
    return extractPresetArchive (archiveStream, targetFolder, options);
}
} // namespace qf
