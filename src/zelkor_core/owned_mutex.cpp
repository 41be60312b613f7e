#include "zelkor_core/owned_mutex.h"

#include "zelkor_core/thread.h"

namespace {

int64_t callerId()
{
    return static_cast<int64_t>(currentThreadId());
}

} // namespace

OwnedMutex::OwnedMutex()
{
    pthread_mutex_init(&m_mutex, nullptr);
}

OwnedMutex::~OwnedMutex()
{
    pthread_mutex_destroy(&m_mutex);
}

void OwnedMutex::lock()
{
    pthread_mutex_lock(&m_mutex);
    m_owner.store(callerId(), std::memory_order_relaxed);
}

bool OwnedMutex::tryLock()
{
    if (pthread_mutex_trylock(&m_mutex) != 0)
        return false;
    m_owner.store(callerId(), std::memory_order_relaxed);
    return true;
}

void OwnedMutex::unlock()
{
    m_owner.store(noOwner, std::memory_order_relaxed);
    pthread_mutex_unlock(&m_mutex);
}

bool OwnedMutex::isOwnedByCaller() const
{
    return owner() == callerId();
}
