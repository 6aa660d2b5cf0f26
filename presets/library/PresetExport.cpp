#include "presets/library/PresetExport.h"

#include "engine/platform/RegularFileStream.h"
#include "presets/library/PresetPaths.h"

namespace presetExport
{
juce::Array<juce::File> findFilesToExport (const juce::File& folder)
{
    juce::Array<juce::File> plainFiles;

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
        if (! file.isSymbolicLink() && qf::isInsideFolder (folder, file))
            plainFiles.add (file);

    return plainFiles;
}

std::optional<juce::MemoryBlock> makeFolderArchive (const juce::File& folder, const qf::ZipArchiveLimits& limits)
{
    juce::ZipFile::Builder builder;
    juce::int64 bytesLeft = limits.maxUnpackedBytes;
    int entries = 0;

    for (const auto& file : findFilesToExport (folder))
    {
        // A file the regular-file reader will not open is no preset: it is left out.
        const auto stream = qf::platform::openRegularFile (file, bytesLeft);

        if (stream == nullptr)
        {
            if (file.getSize() > bytesLeft)
                return std::nullopt; // a regular file too large to take along

            continue;
        }

        const auto size = stream->getTotalLength();
        juce::MemoryBlock content;

        if (++entries > limits.maxEntries || stream->readIntoMemoryBlock (content, size) != static_cast<size_t> (size))
            return std::nullopt;

        bytesLeft -= size;

        auto storedName = file.getRelativePathFrom (folder);
        if (juce::File::getSeparatorChar() != '/')
            storedName = storedName.replaceCharacter (juce::File::getSeparatorChar(), '/');

        builder.addEntry (new juce::MemoryInputStream (std::move (content)), 0, storedName, file.getLastModificationTime());
    }

    juce::MemoryOutputStream archive;

    if (! builder.writeToStream (archive, nullptr))
        return std::nullopt;

    juce::MemoryInputStream written (archive.getData(), archive.getDataSize(), false);

    if (! qf::isZipArchiveSafeToOpen (written, limits))
        return std::nullopt;

    return archive.getMemoryBlock();
}
} // namespace presetExport
