/*
 * Collects the regular files under a folder, skipping symbolic links and anything not inside it,
 * and writes them to one ZIP stream.
 */
#include "presets/PresetExport.h"

#include "presets/PresetPaths.h"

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

bool writeFolderArchive (const juce::File& folder, juce::OutputStream& out)
{
    juce::ZipFile::Builder builder;

    for (const auto& file : findFilesToExport (folder))
    {
        auto storedName = file.getRelativePathFrom (folder);
        // ZIP entry names use "/", so the platform separator is swapped in.
        if (juce::File::getSeparatorChar() != '/')
            storedName = storedName.replaceCharacter (juce::File::getSeparatorChar(), '/');

        // Level 0 stores the file uncompressed.
        builder.addFile (file, 0, storedName);
    }

    return builder.writeToStream (out, nullptr);
}
} // namespace presetExport
