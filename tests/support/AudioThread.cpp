/*
 * Calls the given block function in a loop on a thread of its own from construction onward,
 * counting blocks and any false result, until stop clears the flag and joins. The thread member is
 * declared last, so it starts only after the function and the flags it reads are set up.
 */
#include "tests/support/AudioThread.h"

AudioThread::AudioThread (std::function<bool()> processOneBlock)
    : process (std::move (processOneBlock))
    , thread (
          [this]
          {
              while (running.load())
              {
                  if (! process())
                      badOutput = true;
                  ++blocks;
              }
          })
{
}

AudioThread::~AudioThread() { stop(); }

void AudioThread::stop()
{
    running = false;
    if (thread.joinable())
        thread.join();
}
