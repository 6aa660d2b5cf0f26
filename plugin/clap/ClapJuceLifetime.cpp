#include "plugin/clap/ClapJuceLifetime.h"

#include <juce_events/juce_events.h>

#include <mutex>

namespace ClapJuceLifetime
{
namespace
{
std::mutex countLock;
int count = 0;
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
        juce::shutdownJuce_GUI();
}

bool isRunning()
{
    const std::lock_guard<std::mutex> lock (countLock);
    return count > 0;
}
} // namespace ClapJuceLifetime
