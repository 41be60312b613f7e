// A mutex that remembers which thread holds it (-1 when unlocked). The transponder lists of
// the object database begin with one, so that change delivery can tell whether the calling
// thread is the one delivering.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

class OwnedMutex
{
public:
    static constexpr int64_t noOwner = -1;

    OwnedMutex();
    ~OwnedMutex();

    OwnedMutex(const OwnedMutex&) = delete;
    OwnedMutex& operator=(const OwnedMutex&) = delete;

    // Locks, then records the calling thread as owner.
    void lock();
    // True, with the owner recorded, when the mutex was free; false otherwise.
    bool tryLock();
    // Clears the owner, then unlocks.
    void unlock();

    // The owning thread as `currentThreadId` cast to int64, or -1.
    int64_t owner() const { return m_owner.load(std::memory_order_relaxed); }
    bool isOwnedByCaller() const;

private:
    pthread_mutex_t m_mutex;
    std::atomic<int64_t> m_owner{noOwner};
};
