/*
 * Connects JUCE's Linux event loop to a CLAP host's timer and file-descriptor extensions, falling
 * back to JUCE's own message thread when the host supports neither. The constructor picks the
 * mode, and the destructor undoes registration only in the host-driven mode, which isDrivenByHost
 * reports the same way in both. While host-driven, onTimer drains pending messages and onFd
 * forwards readiness on descriptors JUCE watches, and fdCallbacksChanged keeps the host's set of
 * descriptors in step with JUCE's.
 */
#include "plugin/clap/ClapEventLoop.h"

#include "plugin/clap/ClapJuceLifetime.h"

#include <algorithm>

namespace juce
{
// The framework's own dispatch step on Linux, as its plug-in clients call it.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
// Often enough for the editor's 33 ms animation timer.
constexpr uint32_t timerPeriodMs = 10;

// A bound on one timer call, so that messages posting further messages never hold the host.
constexpr int maximumMessagesPerTimer = 256;

template <typename Extension>
const Extension* findHostExtension (const clap_host_t& host, const char* id)
{
    // Hosts without get_extension are treated as offering no extensions.
    return host.get_extension != nullptr ? static_cast<const Extension*> (host.get_extension (&host, id)) : nullptr;
}
} // namespace

ClapEventLoop::ClapEventLoop (const clap_host_t& hostIn)
    : host (hostIn)
{
    timers = findHostExtension<clap_host_timer_support_t> (host, CLAP_EXT_TIMER_SUPPORT);
    fds = findHostExtension<clap_host_posix_fd_support_t> (host, CLAP_EXT_POSIX_FD_SUPPORT);

    // An extension missing a function this class calls is dropped as if absent; modify_fd is not
    // required because it is never used.
    if (timers != nullptr && (timers->register_timer == nullptr || timers->unregister_timer == nullptr))
        timers = nullptr;

    if (fds != nullptr && (fds->register_fd == nullptr || fds->unregister_fd == nullptr))
        fds = nullptr;

    // Neither extension usable: JUCE runs its own message thread and nothing is registered with
    // the host.
    if (! isDrivenByHost())
    {
        ClapJuceLifetime::runOwnMessageThread();
        return;
    }

    // The host's main thread runs JUCE's messages from here on.
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();

    // If the host refuses the timer, timerId stays invalid and onTimer ignores every call.
    if (timers != nullptr && ! timers->register_timer (&host, timerPeriodMs, &timerId))
        timerId = CLAP_INVALID_ID;

    // Registered as a listener so fdCallbacksChanged learns when JUCE opens or closes descriptors.
    juce::LinuxEventLoopInternal::registerLinuxEventLoopListener (*this);
    registerFds();
}

ClapEventLoop::~ClapEventLoop()
{
    if (! isDrivenByHost())
        return;

    juce::LinuxEventLoopInternal::deregisterLinuxEventLoopListener (*this);
    unregisterFds();

    if (timerId != CLAP_INVALID_ID)
        timers->unregister_timer (&host, timerId);
}

void ClapEventLoop::onTimer (clap_id id)
{
    if (id != timerId || timerId == CLAP_INVALID_ID)
        return;

    // Dispatches until the queue reports nothing pending or 256 messages have run, whichever comes
    // first.
    for (int count = 0; count < maximumMessagesPerTimer && juce::dispatchNextMessageOnSystemQueue (true); ++count)
    {
    }
}

void ClapEventLoop::onFd (int fd, clap_posix_fd_flags_t)
{
    // Only descriptors the host accepted are forwarded; the host's flags are not passed on.
    if (std::find (registeredFds.begin(), registeredFds.end(), fd) != registeredFds.end())
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
}

void ClapEventLoop::fdCallbacksChanged()
{
    // Rebuilds the whole host registration from JUCE's current descriptor set.
    unregisterFds();
    registerFds();
}

void ClapEventLoop::registerFds()
{
    if (fds == nullptr)
        return;

    // Each descriptor is watched for reading only; one the host refuses is left out of
    // registeredFds.
    for (const auto fd : juce::LinuxEventLoopInternal::getRegisteredFds())
        if (fds->register_fd (&host, fd, CLAP_POSIX_FD_READ))
            registeredFds.push_back (fd);
}

void ClapEventLoop::unregisterFds()
{
    // fds is non-null whenever this list has entries, since only registerFds fills it and it
    // returns early without fds.
    for (const auto fd : registeredFds)
        fds->unregister_fd (&host, fd);

    registeredFds.clear();
}
