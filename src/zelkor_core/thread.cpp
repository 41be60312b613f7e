#include "zelkor_core/thread.h"

#include "zelkor_core/debug_print.h"

#include <cxxabi.h>
#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace {

// One condition and mutex serve every Thread: finishing threads broadcast, waiters re-check
// their own flag.
pthread_mutex_t finishMutex = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t finishCondition = PTHREAD_COND_INITIALIZER;

} // namespace

Thread::~Thread()
{
    wait();
}

bool Thread::schedulingForLevel(int defaultPolicy, int level, Scheduling& result)
{
    level = std::clamp(level, lowestLevel, highestLevel);
    const int policy = (level > 3 && defaultPolicy != SCHED_RR) ? SCHED_RR : defaultPolicy;
    const int minimum = sched_get_priority_min(policy);
    const int maximum = sched_get_priority_max(policy);
    if (minimum == -1 || maximum == -1)
        return false;
    result.policy = policy;
    result.priority = minimum + (maximum - minimum) * level / highestLevel;
    return true;
}

bool Thread::applyLevel(pthread_attr_t& attributes, int level)
{
    int policy = 0;
    if (pthread_attr_getschedpolicy(&attributes, &policy) != 0) {
        _gDebugPrint("Unable to set thread priority: couldn't get policy\n");
        return false;
    }
    Scheduling scheduling;
    if (!schedulingForLevel(policy, level, scheduling)) {
        _gDebugPrint("Unable to set thread priority: couldn't get range\n");
        return false;
    }
    sched_param parameter{};
    parameter.sched_priority = scheduling.priority;
    if (pthread_attr_setinheritsched(&attributes, PTHREAD_EXPLICIT_SCHED) != 0 ||
        pthread_attr_setschedpolicy(&attributes, scheduling.policy) != 0 ||
        pthread_attr_setschedparam(&attributes, &parameter) != 0) {
        pthread_attr_setinheritsched(&attributes, PTHREAD_INHERIT_SCHED);
        _gDebugPrint("Unable to set thread priority\n");
        return false;
    }
    return true;
}

void Thread::start(Entry entry, void* argument, const char* name, int level)
{
    if (m_handle != 0 && isRunning()) {
        _gDebugPrint("Thread %s is already running\n", m_name.c_str());
        return;
    }
    m_entry = entry;
    m_argument = argument;
    m_name = name != nullptr ? name : "";
    m_handle = 0;
    m_finished.store(false);

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    applyLevel(attributes, level);
    pthread_t handle = 0;
    int error = pthread_create(&handle, &attributes, &Thread::threadMain, this);
    if (error == EPERM) {
        // Not allowed to use the chosen scheduling (no real-time rights): inherit instead.
        pthread_attr_setinheritsched(&attributes, PTHREAD_INHERIT_SCHED);
        error = pthread_create(&handle, &attributes, &Thread::threadMain, this);
    }
    if (error != 0) {
        _gDebugPrint("Unable to create thread, error code %d\n", error);
        m_finished.store(true);
    } else {
        m_handle = handle;
    }
    pthread_attr_destroy(&attributes);
}

void* Thread::threadMain(void* self)
{
    Thread* thread = static_cast<Thread*>(self);
    try {
        if (thread->m_entry != nullptr)
            thread->m_entry(thread->m_argument);
    } catch (abi::__forced_unwind&) {
        // Thread cancellation unwinds through here and must not be swallowed.
        thread->markFinished();
        throw;
    } catch (...) {
        _gDebugPrint("Thread %s exited due to uncaught exception\n", thread->m_name.c_str());
    }
    thread->markFinished();
    return nullptr;
}

void Thread::markFinished()
{
    // Set and broadcast under the mutex under which wait() checks: no wake-up is lost. The
    // object may be gone as soon as the mutex is released.
    pthread_mutex_lock(&finishMutex);
    m_finished.store(true);
    pthread_cond_broadcast(&finishCondition);
    pthread_mutex_unlock(&finishMutex);
}

void Thread::wait()
{
    if (m_handle == 0)
        return;
    pthread_mutex_lock(&finishMutex);
    while (!m_finished.load())
        pthread_cond_wait(&finishCondition, &finishMutex);
    pthread_mutex_unlock(&finishMutex);
    m_handle = 0;
}

pthread_t currentThreadId()
{
    return pthread_self();
}

void sleepMilliseconds(unsigned int milliseconds)
{
    struct timespec duration
    {
    };
    duration.tv_sec = static_cast<time_t>(milliseconds / 1000);
    duration.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
    nanosleep(&duration, nullptr);
}

void yieldThread()
{
    sched_yield();
}
