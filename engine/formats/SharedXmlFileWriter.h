#pragma once

#include <juce_core/juce_core.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>

namespace qf
{
// The one writer of XML files that several instances share (the settings file): every
// write of such a file in the process goes through it, one at a time, so no older document
// lands after a newer one, and a write sets only its own attributes in what is on disk.
// Writers in other processes, and other copies of this code in this one, are kept out of
// each write's read and rename by a lock file beside the target (".<name>.lock"). A
// change that waits for a quiet moment (a window corner being dragged) is written on a
// background thread, so the message thread never waits for the disk; changes still waiting
// are written when the writer goes. Shared through juce::SharedResourcePointer.
class SharedXmlFileWriter final : private juce::Thread
{
public:
    SharedXmlFileWriter();
    ~SharedXmlFileWriter() override;

    // Any thread: once no further change for the file has come for quietMilliseconds, sets
    // the named attributes of the file's document to their values in `document` and keeps
    // the rest; a file that does not parse gets `document` whole. Replaces a change for the
    // file that still waits.
    void requestAttributes (const juce::File& target, std::unique_ptr<juce::XmlElement> document,
                            const juce::StringArray& attributeNames, int quietMilliseconds);

    // Any thread but the writer's: sets the named attributes of the file's document to their
    // values in `document` now (a file that does not parse gets `document` whole), and then
    // those of a change still waiting for the file, which came later; true when written.
    bool writeAttributesNow (const juce::File& target, const juce::XmlElement& document, const juce::StringArray& attributeNames);

    // Any thread but the writer's: writes the document only when there is no file yet; true
    // when there is one afterwards.
    bool writeIfMissing (const juce::File& target, const juce::XmlElement& document);

private:
    using Clock = std::chrono::steady_clock;

    struct Change
    {
        juce::File target;
        std::unique_ptr<juce::XmlElement> document;
        juce::StringArray attributeNames;
        Clock::time_point due;
    };

    // The writer thread.
    void run() override;

    // The change for the path, or one whose quiet time is over; null when none.
    std::unique_ptr<Change> takeChange (const juce::String& path);
    std::unique_ptr<Change> takeDueChange (int& millisecondsUntilNextDue);

    // Under writing (as is each use of the lock file).
    static void writeChange (const Change& change);

    // Under writing: what is on disk with the named attributes of `document` set in it, or
    // `document` whole when the file does not parse.
    static std::unique_ptr<juce::XmlElement> withAttributes (const juce::File& target, const juce::XmlElement& document,
                                                             const juce::StringArray& attributeNames);

    // Held for a whole write, reading what is on disk included.
    std::mutex writing;
    std::mutex waitingLock;
    std::map<juce::String, Change> waiting;

    JUCE_DECLARE_NON_COPYABLE (SharedXmlFileWriter)
};
} // namespace qf
