// Takes a database lock for one scope. A thread that owns the lock already only counts up; the
// last release of the owner frees it. A release by a thread that is not the owner does nothing.
#pragma once

#include "zelkor_core/recursive_lock.h"

namespace Archive {

class RecursiveLockHolder
{
public:
    explicit RecursiveLockHolder(RecursiveLock& lock) : m_lock(&lock) { take(lock); }
    ~RecursiveLockHolder() { release(); }
    RecursiveLockHolder(const RecursiveLockHolder&) = delete;
    RecursiveLockHolder& operator=(const RecursiveLockHolder&) = delete;

    // Releases early; the destructor then does nothing.
    void release();

    static void take(RecursiveLock& lock);
    static void release(RecursiveLock& lock);
    static bool isOwnedByCaller(const RecursiveLock& lock);

private:
    RecursiveLock* m_lock;
};

} // namespace Archive
