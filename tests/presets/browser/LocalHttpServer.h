#pragma once

#include <juce_core/juce_core.h>

// A tiny HTTP server on 127.0.0.1 for the download tests: answers every request with the
// same reply, sending the body in slices with a pause between them. Its own thread.
class LocalHttpServer final : private juce::Thread
{
public:
    struct Reply
    {
        int status = 200;
        juce::MemoryBlock body;
        int sliceBytes = 4096;
        int pauseMilliseconds = 0;
        // A length larger than the body makes the transfer end early.
        juce::int64 announcedLength = -1;
        // Sends the body again and again, with no length, until the client hangs up.
        bool endless = false;
        // After the body, keeps the connection open and silent until the client hangs up.
        bool holdOpen = false;
        // When set, sent as it stands in place of the status line and headers.
        juce::String head;
    };

    explicit LocalHttpServer (Reply replyToSend);
    ~LocalHttpServer() override;

    juce::URL getUrl (const juce::String& path) const;
    int getRequestCount() const noexcept { return requests; }
    juce::int64 getBodyBytesSent() const noexcept { return bodyBytesSent; }

private:
    void run() override;
    void answer (juce::StreamingSocket& connection);
    bool sendBody (juce::StreamingSocket& connection);
    int writeSome (juce::StreamingSocket& connection, const char* data, size_t size) const;
    void waitForHangUp (juce::StreamingSocket& connection) const;

    const Reply reply;
    juce::StreamingSocket listener;
    std::atomic<int> requests { 0 };
    std::atomic<juce::int64> bodyBytesSent { 0 };
};
