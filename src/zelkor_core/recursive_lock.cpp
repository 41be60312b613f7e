#include "zelkor_core/recursive_lock.h"

#include "zelkor_core/thread.h"

RecursiveLock::RecursiveLock()
{
    pthread_mutex_init(&mutex, nullptr);
}

RecursiveLock::~RecursiveLock()
{
    pthread_mutex_destroy(&mutex);
}

void RecursiveLock::lockMutex()
{
    pthread_mutex_lock(&mutex);
}

void RecursiveLock::unlockMutex()
{
    pthread_mutex_unlock(&mutex);
}

int64_t RecursiveLock::callerId()
{
    return static_cast<int64_t>(currentThreadId());
}
