/*
 * Serves one fixed Reply to every client from its own thread: run accepts connections one at a
 * time and answer reads the request headers, writes the head, then the body in slices, optionally
 * repeating it or holding the line open. The counters are atomic because the test thread reads
 * them while the server thread writes them. Construction binds the listener before the thread
 * starts, so getUrl is valid at once.
 */
#include "tests/presets/browser/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <csignal>

LocalHttpServer::LocalHttpServer (Reply replyToSend)
    : juce::Thread ("Local HTTP server")
    , reply (std::move (replyToSend))
{
    // A client that hangs up mid-body must not end the test process.
    std::signal (SIGPIPE, SIG_IGN);
    // Port 0 lets the system pick a free port, read back through getBoundPort.
    EXPECT_TRUE (listener.createListener (0, "127.0.0.1"));
    startThread();
}

LocalHttpServer::~LocalHttpServer()
{
    signalThreadShouldExit();
    // Closing the listener ends any wait on it, so stopThread does not have to outlast a blocked
    // accept.
    listener.close();
    stopThread (5000);
}

juce::URL LocalHttpServer::getUrl (const juce::String& path) const
{
    return juce::URL ("http://127.0.0.1:" + juce::String (listener.getBoundPort()) + "/" + path);
}

void LocalHttpServer::run()
{
    while (! threadShouldExit())
    {
        // Waits at most 50 ms at a time, so the exit flag is checked often.
        if (listener.waitUntilReady (true, 50) != 1)
            continue;

        if (const std::unique_ptr<juce::StreamingSocket> connection { listener.waitForNextConnection() })
        {
            ++requests;
            answer (*connection);
        }
    }
}

void LocalHttpServer::answer (juce::StreamingSocket& connection)
{
    // Reads the request up to the blank line that ends its headers.
    juce::String request;
    char byte = 0;
    // Reading stops at the blank line, after 2 s of silence or when the client closes; the request
    // itself is never parsed.
    while (! request.endsWith ("\r\n\r\n") && connection.waitUntilReady (true, 2000) == 1 &&
           connection.read (&byte, 1, false) == 1)
        request += byte;

    const auto length = reply.announcedLength >= 0 ? reply.announcedLength : static_cast<juce::int64> (reply.body.getSize());
    // Endless replies send no Content-Length, so the client cannot know where the body ends.
    const auto lengthHeader = reply.endless ? juce::String() : "\r\nContent-Length: " + juce::String (length);
    const auto header = reply.head.isNotEmpty()
                            ? reply.head
                            : "HTTP/1.1 " + juce::String (reply.status) + (reply.status == 200 ? " OK" : " Not Found") +
                                  "\r\nContent-Type: application/zip" + lengthHeader + "\r\nConnection: close\r\n\r\n";
    connection.write (header.toRawUTF8(), static_cast<int> (header.getNumBytesAsUTF8()));

    do
    {
        // A failed write means the client is gone, so holding the connection open is skipped.
        if (! sendBody (connection))
            return;
    } while (reply.endless && ! threadShouldExit());

    if (reply.holdOpen)
        waitForHangUp (connection);
}

bool LocalHttpServer::sendBody (juce::StreamingSocket& connection)
{
    for (size_t sent = 0; sent < reply.body.getSize() && ! threadShouldExit();)
    {
        // The last slice is shorter when the body is not a multiple of sliceBytes; an empty body
        // sends nothing.
        const auto slice = juce::jmin (static_cast<size_t> (reply.sliceBytes), reply.body.getSize() - sent);
        // writeSome returns the socket's count, which can be less than the slice; sent advances by
        // that count only, so the rest is sent in the next pass.
        const auto written = writeSome (connection, static_cast<const char*> (reply.body.getData()) + sent, slice);
        if (written < 0)
            return false;

        sent += static_cast<size_t> (written);
        bodyBytesSent += written;
        if (reply.pauseMilliseconds > 0)
            juce::Thread::sleep (reply.pauseMilliseconds);
    }

    return true;
}

int LocalHttpServer::writeSome (juce::StreamingSocket& connection, const char* data, size_t size) const
{
    // The socket does not block: wait until the client has made room.
    while (! threadShouldExit())
    {
        // Waits in 20 ms steps, so a server asked to exit gives up instead of waiting for room
        // forever.
        if (connection.waitUntilReady (false, 20) == 1)
            return connection.write (data, static_cast<int> (size));
    }

    return -1;
}

void LocalHttpServer::waitForHangUp (juce::StreamingSocket& connection) const
{
    char byte = 0;
    while (! threadShouldExit())
        if (connection.waitUntilReady (true, 20) == 1 && connection.read (&byte, 1, false) <= 0)
            return;
}
