// The process-wide state of the build queue, made by the first BuildTask::startPool and
// destroyed by BuildTask::stopPool: the frame-array folder, the worker pool, and the queue of
// entries by build key (id << 4 | key kind) with its mutex and one semaphore permit per entry
// that no worker has taken yet.
#pragma once

#include "build/build_queue_entry.h"

#include <QMutex>
#include <QSemaphore>
#include <QString>

#include <atomic>
#include <cstdint>
#include <map>

class QThreadPool;

struct BuildQueueState
{
    // The state while the pool runs (between startPool and stopPool), for every thread.
    static BuildQueueState* current();
    static void setCurrent(BuildQueueState* state);

    // Guarded by `mutex` (it changes when a project is activated under another folder).
    QString folder;
    // Null once the shutdown has begun; the workers stop when they see it so.
    std::atomic<QThreadPool*> pool{nullptr};
    QMutex mutex;
    QSemaphore semaphore;
    std::map<std::uint32_t, BuildQueueEntry> buildQueue;
    // The size of `buildQueue`, kept beside it for readers that take no lock.
    std::atomic<int> pending{0};

    // Caller holds `mutex`, after changing `buildQueue`.
    void updatePending() { pending.store(int(buildQueue.size())); }
};
