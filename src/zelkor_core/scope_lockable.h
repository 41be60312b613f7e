// A counted begin/end hook: the first lockScope calls onFirstLock, the matching last unlockScope
// calls onLastUnlock. Used to batch change notifications and as a re-entry guard (while
// isScopeLocked, a guarded operation returns at once).
#pragma once

#include <cstdint>

class ScopeLockable
{
public:
    ScopeLockable() = default;
    virtual ~ScopeLockable();
    ScopeLockable(const ScopeLockable&) = delete;
    ScopeLockable& operator=(const ScopeLockable&) = delete;

    void lockScope();
    // Does nothing when not locked.
    void unlockScope();
    bool isScopeLocked() const { return m_lockCount != 0; }
    uint32_t lockCount() const { return m_lockCount; }

protected:
    virtual void onFirstLock() {}
    virtual void onLastUnlock() {}

private:
    uint32_t m_lockCount = 0;
};
