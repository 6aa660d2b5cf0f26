#include "engine/PresetArchive.h"

#include "engine/ZipArchiveCheck.h"

namespace qf
{
bool extractMissingPresetFiles (juce::InputStream& archiveStream, const juce::File& targetFolder)
{
    if (targetFolder == juce::File())
        return false;

    const auto start = archiveStream.getPosition();
    if (! isZipArchiveSafeToOpen (archiveStream) || ! archiveStream.setPosition (start))
        return false;

    juce::ZipFile archive (archiveStream);

    for (int index = 0; index < archive.getNumEntries(); ++index)
    {
        const auto* entry = archive.getEntry (index);
        const auto target = targetFolder.getChildFile (entry->filename.replaceCharacter ('\\', '/'));

        if (entry->isSymbolicLink || ! target.isAChildOf (targetFolder))
            continue;

        if (archive.uncompressEntry (index, targetFolder, juce::ZipFile::OverwriteFiles::no, juce::ZipFile::FollowSymlinks::no)
                .failed())
            return false;
    }

    return true;
}
} // namespace qf
