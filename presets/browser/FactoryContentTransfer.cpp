#include "presets/browser/FactoryContentTransfer.h"

namespace
{
constexpr int blockBytes = 32768;
}

FactoryContentTransfer::FactoryContentTransfer (const juce::URL& address, const juce::File& file,
                                                const FactoryDownloadLimits& transferLimits,
                                                juce::URL::DownloadTaskListener& progressListener)
    : juce::Thread ("Factory content transfer")
    , target (file)
    , limits (transferLimits)
    , listener (progressListener)
    , stream (address, false)
{
    stream.withConnectionTimeout (limits.connectionTimeoutMilliseconds);
}

FactoryContentTransfer::~FactoryContentTransfer()
{
    signalThreadShouldExit();
    stream.cancel();
    stopThread (-1);
}

void FactoryContentTransfer::start()
{
    startedAt = juce::Time::getMillisecondCounter();
    startThread();
}

void FactoryContentTransfer::cancelIfOverdue()
{
    if (isThreadRunning() && isOverdue())
        stream.cancel();
}

bool FactoryContentTransfer::isOverdue() const noexcept
{
    return juce::Time::getMillisecondCounter() - startedAt > static_cast<juce::uint32> (limits.totalMilliseconds);
}

void FactoryContentTransfer::run()
{
    const auto succeeded = fetch();

    if (! threadShouldExit())
        listener.finished (nullptr, succeeded);
}

bool FactoryContentTransfer::fetch()
{
    // The framework reports an error page that arrived whole as a success.
    if (! stream.connect (nullptr) || stream.getStatusCode() < 200 || stream.getStatusCode() >= 300)
        return false;

    if (stream.getTotalLength() > limits.maxBytes)
        return false;

    juce::FileOutputStream out (target);

    if (! out.openedOk() || ! copyBody (out))
        return false;

    out.flush();
    return out.getStatus().wasOk();
}

bool FactoryContentTransfer::copyBody (juce::FileOutputStream& out)
{
    const auto announced = stream.getTotalLength();
    juce::HeapBlock<char> block (blockBytes);
    juce::int64 received = 0;

    while (! threadShouldExit() && ! isOverdue())
    {
        listener.progress (nullptr, received, announced);

        // A length the server announced is all that is read; without one, the end of the reply.
        if (announced >= 0 && received == announced)
            return true;

        const auto wanted =
            announced < 0 ? blockBytes : static_cast<int> (juce::jmin<juce::int64> (blockBytes, announced - received));
        const auto read = stream.read (block.get(), wanted);

        if (read < 0 || stream.isError())
            return false;

        // Nothing within the connection timeout is a stall, unless the reply has ended.
        if (read == 0)
            return announced < 0 && stream.isExhausted();

        received += read;

        if (received > limits.maxBytes || ! out.write (block.get(), static_cast<size_t> (read)))
            return false;
    }

    return false;
}
