// The library's own thread: a detached POSIX thread started at a priority level from 0 to 6,
// with a way to wait for its end. Levels 0 to 3 stay in the default scheduling policy, levels
// 4 to 6 ask for round-robin real-time scheduling; where the process may not use it the thread
// still starts, with inherited scheduling. Failures are printed, never thrown. The playback
// engine and the KiNET discovery worker run on such threads.
#pragma once

#include <pthread.h>

#include <atomic>
#include <string>

class Thread
{
public:
    using Entry = void (*)(void* argument);

    // Policy and priority that a level maps to.
    struct Scheduling
    {
        int policy = 0;
        int priority = 0;
    };

    static constexpr int lowestLevel = 0;
    static constexpr int highestLevel = 6;

    Thread() = default;
    // Waits for a started thread, which writes into this object when it ends.
    ~Thread();

    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts `entry(argument)` on a new detached thread. `name` appears only in the message of
    // an uncaught exception. Levels outside 0..6 are taken as the nearest level. Refused, with a
    // message, while a previous start of this object is still running.
    void start(Entry entry, void* argument, const char* name, int level);
    // Returns at once when never started or already waited for; otherwise blocks until the
    // thread has finished. Only one thread should wait for a given Thread.
    void wait();
    // True while the thread has not finished (also for a Thread that was never started).
    bool isRunning() const { return !m_finished.load(); }
    // The POSIX handle; 0 before the start and after a completed wait.
    pthread_t handle() const { return m_handle; }

    // The policy and priority for `level` when the default policy is `defaultPolicy`; false
    // when the policy's priority range cannot be read.
    static bool schedulingForLevel(int defaultPolicy, int level, Scheduling& result);

private:
    static void* threadMain(void* self);
    void markFinished();
    bool applyLevel(pthread_attr_t& attributes, int level);

    Entry m_entry = nullptr;
    void* m_argument = nullptr;
    std::string m_name;
    pthread_t m_handle = 0;
    std::atomic<bool> m_finished{false};
};

// The calling thread's POSIX id.
pthread_t currentThreadId();

// Sleeps with one nanosleep; an interrupting signal ends the sleep early.
void sleepMilliseconds(unsigned int milliseconds);

// Gives up the processor.
void yieldThread();
