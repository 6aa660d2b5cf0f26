#include "plugin/clap/ClapJuceLifetime.h"

// JUCE's own plug-in message thread needs the framework's X11 declarations.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include <juce_audio_plugin_client/utility/juce_LinuxMessageThread.h>

#include <memory>
#include <mutex>

namespace ClapJuceLifetime
{
namespace
{
std::mutex countLock;
int count = 0;
std::unique_ptr<juce::SharedResourcePointer<juce::MessageThread>> ownMessageThread;
} // namespace

void acquire()
{
    const std::lock_guard<std::mutex> lock (countLock);

    if (count++ == 0)
        juce::initialiseJuce_GUI();
}

void release()
{
    const std::lock_guard<std::mutex> lock (countLock);

    if (count > 0 && --count == 0)
    {
        // The framework is shut down on the thread that deinitialises the entry.
        if (ownMessageThread != nullptr)
        {
            ownMessageThread.reset();
            juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        }

        juce::shutdownJuce_GUI();
    }
}

bool isRunning()
{
    const std::lock_guard<std::mutex> lock (countLock);
    return count > 0;
}

void runOwnMessageThread()
{
    const std::lock_guard<std::mutex> lock (countLock);

    if (count > 0 && ownMessageThread == nullptr)
        ownMessageThread = std::make_unique<juce::SharedResourcePointer<juce::MessageThread>>();
}
} // namespace ClapJuceLifetime
