/*
 * Counts the entries under Linux's /proc/self/fd, one per open descriptor.
 */
#include "tests/validation/OpenFiles.h"

#include <juce_core/juce_core.h>

int countOpenFiles()
{
    return juce::File ("/proc/self/fd")
        .getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*");
}
