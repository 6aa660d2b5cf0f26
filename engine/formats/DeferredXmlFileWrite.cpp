#include "engine/formats/DeferredXmlFileWrite.h"

#include "engine/formats/XmlFileWriting.h"

namespace qf
{
namespace
{
// How often an idle client is looked at. It never leaves the thread's list: a request that
// came while its slice was ending would otherwise be dropped with it.
constexpr int idleMilliseconds = 1000;
} // namespace

class DeferredXmlFileWrite::WriterThread final : public juce::TimeSliceThread
{
public:
    WriterThread()
        : juce::TimeSliceThread ("Vexmoor file writer")
    {
        startThread();
    }

    ~WriterThread() override { stopThread (5000); }
};

DeferredXmlFileWrite::DeferredXmlFileWrite (int quietMillisecondsBeforeWriting)
    : quietMilliseconds (quietMillisecondsBeforeWriting)
{
}

DeferredXmlFileWrite::~DeferredXmlFileWrite()
{
    writer->removeTimeSliceClient (this);
    writeWaitingDocument();
}

void DeferredXmlFileWrite::request (std::unique_ptr<juce::XmlElement> document, const juce::File& target)
{
    {
        const std::lock_guard<std::mutex> lock (waitingLock);
        waitingDocument = std::move (document);
        waitingTarget = target;
    }

    writer->addTimeSliceClient (this, quietMilliseconds);
}

bool DeferredXmlFileWrite::writeNow (const juce::XmlElement& document, const juce::File& target)
{
    const std::lock_guard<std::mutex> lock (writing);

    {
        const std::lock_guard<std::mutex> waiting (waitingLock);
        waitingDocument.reset();
    }

    return writeXmlFile (document, target);
}

int DeferredXmlFileWrite::useTimeSlice()
{
    writeWaitingDocument();
    return idleMilliseconds;
}

void DeferredXmlFileWrite::writeWaitingDocument()
{
    const std::lock_guard<std::mutex> lock (writing);
    std::unique_ptr<juce::XmlElement> document;
    juce::File target;

    {
        const std::lock_guard<std::mutex> waiting (waitingLock);
        document = std::move (waitingDocument);
        target = waitingTarget;
    }

    // A failed write leaves the old file, as a failed write on the message thread would.
    if (document != nullptr)
        writeXmlFile (*document, target);
}
} // namespace qf
