#include "zelkor_core/scope_lockable.h"

ScopeLockable::~ScopeLockable() = default;

void ScopeLockable::lockScope()
{
    if (m_lockCount == 0) {
        m_lockCount = 1;
        onFirstLock();
        return;
    }
    ++m_lockCount;
}

void ScopeLockable::unlockScope()
{
    if (m_lockCount == 0)
        return;
    if (--m_lockCount == 0)
        onLastUnlock();
}
