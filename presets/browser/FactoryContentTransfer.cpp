#include "presets/browser/FactoryContentTransfer.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>

namespace
{
using Clock = std::chrono::steady_clock;

// How long the transfer's thread waits for the connection at most before it looks at the
// cancel and the stall again.
constexpr int pollMilliseconds = 20;
constexpr long maxRedirects = 5;

struct EasyHandleDeleter
{
    void operator() (CURL* handle) const noexcept { curl_easy_cleanup (handle); }
};

struct MultiHandleDeleter
{
    void operator() (CURLM* handle) const noexcept { curl_multi_cleanup (handle); }
};

using EasyHandle = std::unique_ptr<CURL, EasyHandleDeleter>;
using MultiHandle = std::unique_ptr<CURLM, MultiHandleDeleter>;

// An easy handle's time in a multi handle: it leaves before either is cleaned up.
struct Attachment
{
    CURLM* const multi;
    CURL* const easy;

    ~Attachment() { curl_multi_remove_handle (multi, easy); }
};

// The library's one global set-up, before the first handle of the process.
bool initialiseCurl()
{
    static const bool initialised = curl_global_init (CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return initialised;
}

bool isSuccess (long status) noexcept { return status >= 200 && status < 300; }
} // namespace

// What one transfer receives: checks each piece of the reply against the limits before it
// is written. libcurl calls it on the transfer's thread.
class FactoryContentTransfer::Receiver final
{
public:
    Receiver (CURL* handle, juce::FileOutputStream& file, const FactoryDownloadLimits& transferLimits,
              juce::URL::DownloadTaskListener& progressListener)
        : easy (handle)
        , out (file)
        , limits (transferLimits)
        , listener (progressListener)
    {
    }

    static size_t receiveHeader (char*, size_t size, size_t count, void* receiver)
    {
        static_cast<Receiver*> (receiver)->lastData = Clock::now();
        return size * count;
    }

    // Anything but the whole piece ends the transfer with an error.
    static size_t receiveBody (char* data, size_t size, size_t count, void* receiver)
    {
        return static_cast<Receiver*> (receiver)->take (data, size * count) ? size * count : 0;
    }

    bool isStalled() const noexcept
    {
        return Clock::now() - lastData > std::chrono::milliseconds (limits.connectionTimeoutMilliseconds);
    }

private:
    bool take (const char* data, size_t size)
    {
        lastData = Clock::now();

        // The status and the announced length are known once the body starts; nothing of an
        // error page or of a reply announced over the limit is written.
        if (! bodyStarted)
        {
            bodyStarted = true;
            long status = 0;
            curl_off_t length = -1;

            if (curl_easy_getinfo (easy, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || ! isSuccess (status) ||
                curl_easy_getinfo (easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK || length > limits.maxBytes)
                return false;

            announced = length;
        }

        if (static_cast<juce::uint64> (received) + size > static_cast<juce::uint64> (limits.maxBytes) || ! out.write (data, size))
            return false;

        received += static_cast<juce::int64> (size);
        listener.progress (nullptr, received, announced);
        return true;
    }

    CURL* const easy;
    juce::FileOutputStream& out;
    const FactoryDownloadLimits& limits;
    juce::URL::DownloadTaskListener& listener;

    Clock::time_point lastData = Clock::now();
    bool bodyStarted = false;
    juce::int64 announced = -1;
    juce::int64 received = 0;
};

FactoryContentTransfer::FactoryContentTransfer (const juce::URL& addressToFetch, const juce::File& file,
                                                const FactoryDownloadLimits& transferLimits,
                                                juce::URL::DownloadTaskListener& progressListener)
    : juce::Thread ("Factory content transfer")
    , address (addressToFetch.toString (true))
    , target (file)
    , limits (transferLimits)
    , listener (progressListener)
{
}

FactoryContentTransfer::~FactoryContentTransfer()
{
    // The thread looks at the flag between its waits; nothing here touches the transfer.
    signalThreadShouldExit();
    stopThread (-1);
}

void FactoryContentTransfer::start() { startThread(); }

void FactoryContentTransfer::run()
{
    const auto succeeded = fetch();

    if (! threadShouldExit())
        listener.finished (nullptr, succeeded);
}

bool FactoryContentTransfer::fetch()
{
    if (! initialiseCurl())
        return false;

    juce::FileOutputStream out (target);
    const EasyHandle easy { curl_easy_init() };
    const MultiHandle multi { curl_multi_init() };

    if (! out.openedOk() || easy == nullptr || multi == nullptr)
        return false;

    Receiver receiver (easy.get(), out, limits, listener);
    CURL* const handle = easy.get();
    bool configured = true;
    const auto set = [&configured, handle] (CURLoption option, auto value)
    { configured = configured && curl_easy_setopt (handle, option, value) == CURLE_OK; };

    set (CURLOPT_URL, address.toRawUTF8());
    set (CURLOPT_PROTOCOLS_STR, "http,https");
    set (CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set (CURLOPT_FOLLOWLOCATION, 1L);
    set (CURLOPT_MAXREDIRS, maxRedirects);
    // No signals on a host's thread; a proxy comes from the environment, as before.
    set (CURLOPT_NOSIGNAL, 1L);
    set (CURLOPT_CONNECTTIMEOUT_MS, static_cast<long> (limits.connectionTimeoutMilliseconds));
    set (CURLOPT_TIMEOUT_MS, static_cast<long> (limits.totalMilliseconds));
    set (CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t> (limits.maxBytes));
    set (CURLOPT_HEADERFUNCTION, &Receiver::receiveHeader);
    set (CURLOPT_HEADERDATA, &receiver);
    set (CURLOPT_WRITEFUNCTION, &Receiver::receiveBody);
    set (CURLOPT_WRITEDATA, &receiver);

    if (! configured || curl_multi_add_handle (multi.get(), handle) != CURLM_OK)
        return false;

    const Attachment attachment { multi.get(), handle };
    int running = 1;

    while (running > 0)
    {
        if (curl_multi_perform (multi.get(), &running) != CURLM_OK)
            return false;

        if (running > 0 && (threadShouldExit() || receiver.isStalled() ||
                            curl_multi_poll (multi.get(), nullptr, 0, pollMilliseconds, nullptr) != CURLM_OK))
            return false;
    }

    int waitingMessages = 0;
    const auto* message = curl_multi_info_read (multi.get(), &waitingMessages);

    if (message == nullptr || message->msg != CURLMSG_DONE || message->data.result != CURLE_OK)
        return false;

    // An empty body never reached the receiver's check of the status.
    long status = 0;

    if (curl_easy_getinfo (handle, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || ! isSuccess (status))
        return false;

    out.flush();
    return out.getStatus().wasOk();
}
