// Lock records: the initial state of RecursiveLock and the owner bookkeeping of OwnedMutex,
// seen from a second thread.
#include "zelkor_core/owned_mutex.h"
#include "zelkor_core/recursive_lock.h"
#include "zelkor_core/thread.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

struct Probe
{
    RecursiveLock* lock = nullptr;
    OwnedMutex* owned = nullptr;
    int tryResult = -1;
    bool ownedTry = false;
    int64_t ownerSeen = 0;
    int64_t self = 0;
};

void tryRecursive(void* argument)
{
    auto* probe = static_cast<Probe*>(argument);
    probe->tryResult = pthread_mutex_trylock(&probe->lock->mutex);
    if (probe->tryResult == 0)
        pthread_mutex_unlock(&probe->lock->mutex);
}

void tryOwned(void* argument)
{
    auto* probe = static_cast<Probe*>(argument);
    probe->self = RecursiveLock::callerId();
    probe->ownedTry = probe->owned->tryLock();
    probe->ownerSeen = probe->owned->owner();
    if (probe->ownedTry)
        probe->owned->unlock();
}

bool runProbe(Thread::Entry entry, Probe& probe)
{
    Thread thread;
    thread.start(entry, &probe, "probe", 0);
    thread.wait();
    return !thread.isRunning();
}

TEST(RecursiveLock, StartsFreeAndGuardsItsMutex)
{
    RecursiveLock lock;
    EXPECT_EQ(lock.owner.load(), -1);
    EXPECT_EQ(lock.count, 0);
    Probe probe;
    probe.lock = &lock;
    lock.lockMutex();
    ASSERT_TRUE(runProbe(&tryRecursive, probe));
    EXPECT_EQ(probe.tryResult, EBUSY);
    lock.unlockMutex();
    ASSERT_TRUE(runProbe(&tryRecursive, probe));
    EXPECT_EQ(probe.tryResult, 0);
    EXPECT_EQ(RecursiveLock::callerId(), static_cast<int64_t>(currentThreadId()));
}

TEST(OwnedMutex, RecordsAndClearsTheOwner)
{
    OwnedMutex mutex;
    EXPECT_EQ(mutex.owner(), -1);
    mutex.lock();
    EXPECT_EQ(mutex.owner(), static_cast<int64_t>(currentThreadId()));
    EXPECT_TRUE(mutex.isOwnedByCaller());
    Probe probe;
    probe.owned = &mutex;
    ASSERT_TRUE(runProbe(&tryOwned, probe));
    EXPECT_FALSE(probe.ownedTry);
    EXPECT_EQ(probe.ownerSeen, static_cast<int64_t>(currentThreadId()));
    mutex.unlock();
    EXPECT_EQ(mutex.owner(), -1);
    EXPECT_FALSE(mutex.isOwnedByCaller());
    ASSERT_TRUE(runProbe(&tryOwned, probe));
    EXPECT_TRUE(probe.ownedTry);
    EXPECT_EQ(probe.ownerSeen, probe.self);
    EXPECT_EQ(mutex.owner(), -1);
}

} // namespace
