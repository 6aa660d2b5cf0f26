#include "engine/platform/FileNameRules.h"

namespace qf::platform
{
namespace
{
constexpr int maxNameLength = 255;

bool isControlCharacter (juce::juce_wchar c) noexcept
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029;
}

bool isWindowsDeviceName (const juce::String& name)
{
    // The device is named by the part before the first dot, trailing spaces ignored.
    const auto stem = name.upToFirstOccurrenceOf (".", false, false).trimEnd().toUpperCase();

    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL")
        return true;

    const auto number = stem.getLastCharacter();
    return stem.length() == 4 && (stem.startsWith ("COM") || stem.startsWith ("LPT")) &&
           (juce::CharacterFunctions::isDigit (number) || number == 0xb9 || number == 0xb2 || number == 0xb3);
}

bool fitsWindows (const juce::String& name)
{
    return ! name.containsAnyOf ("<>:\"|?*") && ! name.endsWithChar ('.') && ! name.endsWithChar (' ') &&
           ! isWindowsDeviceName (name) &&
           juce::CharPointer_UTF16::getBytesRequiredFor (name.getCharPointer()) <= 2 * maxNameLength;
}
} // namespace

FileNameRules getSystemFileNameRules() noexcept
{
#if JUCE_WINDOWS
    return FileNameRules::windows;
#else
    return FileNameRules::posix;
#endif
}

bool isUsableFileName (const juce::String& name, FileNameRules rules)
{
    const auto trimmed = name.trim();

    if (trimmed.isEmpty() || trimmed.startsWithChar ('.') || name.containsAnyOf ("/\\"))
        return false;

    for (auto c = name.getCharPointer(); ! c.isEmpty(); ++c)
        if (isControlCharacter (*c))
            return false;

    if (rules == FileNameRules::windows)
        return fitsWindows (name);

    return name.getNumBytesAsUTF8() <= static_cast<size_t> (maxNameLength);
}

bool isUsableRelativePath (const juce::String& path, FileNameRules rules)
{
    if (path.isEmpty())
        return false;

    for (const auto& part : juce::StringArray::fromTokens (path, "/", {}))
        if (! isUsableFileName (part, rules))
            return false;

    return true;
}

juce::File getFileBelow (const juce::File& folder, const juce::String& relativePath)
{
    // The File constructor turns "/" into the platform separator; only a path that starts
    // with "~" would be read as the home folder, and this one starts with the folder's.
    return juce::File (folder.getFullPathName() + juce::File::getSeparatorString() + relativePath);
}
} // namespace qf::platform
