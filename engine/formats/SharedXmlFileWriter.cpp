#include "engine/formats/SharedXmlFileWriter.h"

#include "engine/formats/SafeXml.h"
#include "engine/formats/XmlFileWriting.h"
#include "engine/platform/InterProcessFileLock.h"

namespace qf
{
namespace
{
// Every process's writer of the file takes this lock beside it around reading what is on
// disk and renaming the new file in, so that no write undoes another. A holder keeps it
// for milliseconds; one that keeps it past the wait has stopped (a process halted in a
// debugger), and the write goes on without it rather than being dropped, as it does where
// there can be no lock (a read-only folder, a file system without locks).
platform::InterProcessFileLock lockBeside (const juce::File& target)
{
    return platform::InterProcessFileLock (target.getSiblingFile ("." + target.getFileName() + ".lock"),
                                           std::chrono::seconds (2));
}
} // namespace

SharedXmlFileWriter::SharedXmlFileWriter()
    : juce::Thread ("Vexmoor file writer")
{
    startThread();
}

SharedXmlFileWriter::~SharedXmlFileWriter()
{
    signalThreadShouldExit();
    notify();
    stopThread (-1);

    const std::lock_guard<std::mutex> lock (writing);

    for (const auto& [path, change] : waiting)
        writeChange (change);
}

void SharedXmlFileWriter::requestAttributes (const juce::File& target, std::unique_ptr<juce::XmlElement> document,
                                             const juce::StringArray& attributeNames, int quietMilliseconds)
{
    {
        const std::lock_guard<std::mutex> lock (waitingLock);
        waiting[target.getFullPathName()] = { target, std::move (document), attributeNames,
                                              Clock::now() + std::chrono::milliseconds (quietMilliseconds) };
    }

    notify();
}

bool SharedXmlFileWriter::writeAttributesNow (const juce::File& target, const juce::XmlElement& document,
                                              const juce::StringArray& attributeNames)
{
    const std::lock_guard<std::mutex> lock (writing);
    const auto betweenProcesses = lockBeside (target);
    const auto merged = withAttributes (target, document, attributeNames);

    if (const auto change = takeChange (target.getFullPathName()))
        for (const auto& name : change->attributeNames)
            merged->setAttribute (name, change->document->getStringAttribute (name));

    return writeXmlFile (*merged, target);
}

bool SharedXmlFileWriter::writeIfMissing (const juce::File& target, const juce::XmlElement& document)
{
    const std::lock_guard<std::mutex> lock (writing);
    const auto betweenProcesses = lockBeside (target);
    return target.existsAsFile() || writeXmlFile (document, target);
}

void SharedXmlFileWriter::run()
{
    while (! threadShouldExit())
    {
        int millisecondsUntilNextDue = -1;

        {
            const std::lock_guard<std::mutex> lock (writing);

            if (const auto change = takeDueChange (millisecondsUntilNextDue))
            {
                writeChange (*change);
                continue;
            }
        }

        // A request wakes it; -1 waits for one.
        wait (millisecondsUntilNextDue);
    }
}

std::unique_ptr<SharedXmlFileWriter::Change> SharedXmlFileWriter::takeChange (const juce::String& path)
{
    const std::lock_guard<std::mutex> lock (waitingLock);
    const auto found = waiting.find (path);

    if (found == waiting.end())
        return nullptr;

    auto change = std::make_unique<Change> (std::move (found->second));
    waiting.erase (found);
    return change;
}

std::unique_ptr<SharedXmlFileWriter::Change> SharedXmlFileWriter::takeDueChange (int& millisecondsUntilNextDue)
{
    const std::lock_guard<std::mutex> lock (waitingLock);
    const auto now = Clock::now();
    auto next = Clock::time_point::max();

    for (auto entry = waiting.begin(); entry != waiting.end(); ++entry)
    {
        if (entry->second.due <= now)
        {
            auto change = std::make_unique<Change> (std::move (entry->second));
            waiting.erase (entry);
            return change;
        }

        next = std::min (next, entry->second.due);
    }

    if (next != Clock::time_point::max())
        millisecondsUntilNextDue =
            1 + static_cast<int> (std::chrono::duration_cast<std::chrono::milliseconds> (next - now).count());

    return nullptr;
}

void SharedXmlFileWriter::writeChange (const Change& change)
{
    // A failed write leaves the old file, as a failed write on the message thread would.
    const auto betweenProcesses = lockBeside (change.target);
    writeXmlFile (*withAttributes (change.target, *change.document, change.attributeNames), change.target);
}

std::unique_ptr<juce::XmlElement> SharedXmlFileWriter::withAttributes (const juce::File& target, const juce::XmlElement& document,
                                                                       const juce::StringArray& attributeNames)
{
    auto onDisk = parseXmlFileSafely (target);

    if (onDisk == nullptr)
        return std::make_unique<juce::XmlElement> (document);

    for (const auto& name : attributeNames)
        onDisk->setAttribute (name, document.getStringAttribute (name));

    return onDisk;
}
} // namespace qf
