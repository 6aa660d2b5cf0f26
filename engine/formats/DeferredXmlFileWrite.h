#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <mutex>

namespace qf
{
// Writes a document to a file on a background thread that all instances share, a moment
// after the last of a burst of requests (a window corner being dragged), so the message
// thread never waits for the disk. Only the latest document is written; one still waiting
// is written when this goes.
class DeferredXmlFileWrite final : private juce::TimeSliceClient
{
public:
    explicit DeferredXmlFileWrite (int quietMillisecondsBeforeWriting);
    ~DeferredXmlFileWrite() override;

    // Any thread: replaces the waiting document and starts the quiet time again.
    void request (std::unique_ptr<juce::XmlElement> document, const juce::File& target);

    // Any thread but the writer's: drops the waiting document, waits for one being written
    // and writes this one in its place; true when the file now holds it.
    bool writeNow (const juce::XmlElement& document, const juce::File& target);

private:
    class WriterThread;

    // The writer thread.
    int useTimeSlice() override;

    void writeWaitingDocument();

    const int quietMilliseconds;
    juce::SharedResourcePointer<WriterThread> writer;

    // Held for a whole write, so no older document lands after a newer one.
    std::mutex writing;
    std::mutex waitingLock;
    std::unique_ptr<juce::XmlElement> waitingDocument;
    juce::File waitingTarget;

    JUCE_DECLARE_NON_COPYABLE (DeferredXmlFileWrite)
};
} // namespace qf
