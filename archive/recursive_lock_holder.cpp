#include "archive/recursive_lock_holder.h"

namespace Archive {

void RecursiveLockHolder::release()
{
    if (m_lock)
        release(*m_lock);
    m_lock = nullptr;
}

void RecursiveLockHolder::take(RecursiveLock& lock)
{
    const int64_t caller = RecursiveLock::callerId();
    if (lock.owner.load(std::memory_order_acquire) == caller) {
        ++lock.count;
        return;
    }
    lock.lockMutex();
    lock.owner.store(caller, std::memory_order_release);
    lock.count = 1;
}

void RecursiveLockHolder::release(RecursiveLock& lock)
{
    if (!isOwnedByCaller(lock))
        return;
    if (--lock.count > 0)
        return;
    lock.owner.store(RecursiveLock::noOwner, std::memory_order_release);
    lock.unlockMutex();
}

bool RecursiveLockHolder::isOwnedByCaller(const RecursiveLock& lock)
{
    return lock.owner.load(std::memory_order_acquire) == RecursiveLock::callerId();
}

} // namespace Archive
