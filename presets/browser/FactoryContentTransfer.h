#pragma once

#include "engine/formats/ZipArchiveCheck.h"

#include <juce_core/juce_core.h>

// How much and how long a factory content transfer may take.
struct FactoryDownloadLimits
{
    // What an import takes: a larger archive would be refused before it is unpacked.
    juce::int64 maxBytes = qf::ZipArchiveLimits {}.maxArchiveBytes;

    // For the connection and the reply's headers, and for every wait for more data.
    int connectionTimeoutMilliseconds = 15000;

    // All of it, start to end: the whole allowed size still arrives over a 2 Mbit/s line.
    int totalMilliseconds = 300000;
};

// Fetches one http or https address into a file on its own thread with libcurl, within the
// limits: a reply that is no success, announces or sends more than the limit, stalls or
// takes too long ends it as a failure, with no more than the limit written. The listener
// hears progress and the end on that thread (its task argument is null). Deleting the
// object cancels the transfer and waits for the thread, which looks at the cancel between
// waits of at most a few tens of milliseconds.
class FactoryContentTransfer final : private juce::Thread
{
public:
    FactoryContentTransfer (const juce::URL& address, const juce::File& target, const FactoryDownloadLimits& limits,
                            juce::URL::DownloadTaskListener& listener);
    ~FactoryContentTransfer() override;

    void start();

private:
    class Receiver;

    void run() override;
    bool fetch();

    const juce::String address;
    const juce::File target;
    const FactoryDownloadLimits limits;
    juce::URL::DownloadTaskListener& listener;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FactoryContentTransfer)
};
