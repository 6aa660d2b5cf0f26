/*
 * Stands in for a host's frame and run loop in tests. resizeView records each size the view asks
 * for, then answers by the fixed Answer, handing a size back through handSize, which stores it as
 * the window size and calls the view's onSize. Handlers are kept with their descriptors in one
 * list. pump polls that list in 5 ms slices until its time is up, calling onFDIsSet on each
 * descriptor with input, hang-up or error. queryInterface hands out this object as IPlugFrame,
 * FUnknown or IRunLoop.
 */
#include "tests/host/RecordingPlugFrame.h"

#include <algorithm>

#include <poll.h>

using namespace Steinberg;

void RecordingPlugFrame::handSize (IPlugView& view, int width, int height)
{
    // Stored before onSize, so under handOwnSizeBack a request the view makes from inside onSize
    // is answered with this new size.
    windowSize = { width, height };
    ViewRect rect (0, 0, width, height);
    view.onSize (&rect);
}

tresult PLUGIN_API RecordingPlugFrame::resizeView (IPlugView* view, ViewRect* newSize)
{
    if (view == nullptr || newSize == nullptr)
        return kInvalidArgument;

    // Recorded whatever the answer, refused requests included.
    requests.emplace_back (newSize->getWidth(), newSize->getHeight());

    switch (answer)
    {
        case Answer::follow: handSize (*view, newSize->getWidth(), newSize->getHeight()); return kResultTrue;

        // For example, with the window at 900x300 and a request for 1200x400, 1200x400 is
        // recorded, onSize gets 900x300, and the call still returns kResultTrue.
        case Answer::handOwnSizeBack: handSize (*view, windowSize.first, windowSize.second); return kResultTrue;

        case Answer::refuse: break;
    }

    return kResultFalse;
}

void RecordingPlugFrame::pump (std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;

    while (std::chrono::steady_clock::now() < end)
    {
        std::vector<pollfd> fds;
        for (const auto& entry : handlers)
            fds.push_back ({ entry.fd, POLLIN, 0 });

        // fds[i] matches current[i] below, as both are taken from handlers with nothing run in
        // between. The poll result is unused; each entry's revents decides.
        poll (fds.data(), fds.size(), 5);

        // A handler may register or unregister others while it runs: work on a copy, and
        // call only those still registered.
        const auto current = handlers;
        for (size_t i = 0; i < fds.size(); ++i)
        {
            const auto stillRegistered = std::any_of (
                handlers.begin(), handlers.end(),
                [&] (const auto& entry) { return entry.handler == current[i].handler && entry.fd == current[i].fd; });

            if (stillRegistered && (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
                current[i].handler->onFDIsSet (current[i].fd);
        }
    }
}

tresult PLUGIN_API RecordingPlugFrame::registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    if (handler == nullptr)
        return kInvalidArgument;

    handlers.push_back ({ handler, fd });
    return kResultTrue;
}

tresult PLUGIN_API RecordingPlugFrame::unregisterEventHandler (Linux::IEventHandler* handler)
{
    // Removes every entry of this handler, whatever its descriptor, and succeeds even when none
    // was registered.
    handlers.erase (
        std::remove_if (handlers.begin(), handlers.end(), [handler] (const auto& entry) { return entry.handler == handler; }),
        handlers.end());
    return kResultTrue;
}

// The framework's plug-ins run their timers through their own descriptors.
tresult PLUGIN_API RecordingPlugFrame::registerTimer (Linux::ITimerHandler*, Linux::TimerInterval) { return kNotImplemented; }

tresult PLUGIN_API RecordingPlugFrame::unregisterTimer (Linux::ITimerHandler*) { return kResultTrue; }

tresult PLUGIN_API RecordingPlugFrame::queryInterface (const TUID iid, void** object)
{
    if (FUnknownPrivate::iidEqual (iid, IPlugFrame::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
    {
        *object = static_cast<IPlugFrame*> (this);
        return kResultOk;
    }

    if (FUnknownPrivate::iidEqual (iid, Linux::IRunLoop::iid))
    {
        *object = static_cast<Linux::IRunLoop*> (this);
        return kResultOk;
    }

    *object = nullptr;
    return kNoInterface;
}
