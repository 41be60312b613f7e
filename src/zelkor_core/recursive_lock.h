// The lock record from which the object database builds its four database locks: the owning
// thread, a nesting count and a plain (non-recursive) mutex. This class only sets up, tears
// down, locks and unlocks the mutex; the database takes and releases the lock by counting on
// `owner` and `count` (a thread that already owns it only increments the count).
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

class RecursiveLock
{
public:
    // Owner value of a free lock.
    static constexpr int64_t noOwner = -1;

    // Initialises a free lock: owner -1, count 0, a mutex with default attributes.
    RecursiveLock();
    // Destroys the mutex; the lock must be free.
    ~RecursiveLock();

    RecursiveLock(const RecursiveLock&) = delete;
    RecursiveLock& operator=(const RecursiveLock&) = delete;

    void lockMutex();
    void unlockMutex();

    // The value that `owner` holds while the calling thread owns the lock.
    static int64_t callerId();

    // Read by any thread to ask "do I own it?", written only by the thread that holds the
    // mutex; atomic so that the unlocked read is well defined.
    std::atomic<int64_t> owner{noOwner};
    // Nesting depth; touched only by the owning thread.
    int count = 0;
    pthread_mutex_t mutex;
};
