// The process-wide state of the build queue, made by the first BuildTask::startPool and
// destroyed by BuildTask::stopPool: the frame-array folder, the worker pool, and the queue of
// entries by build key (id << 4 | key kind) with its mutex and one semaphore permit per entry
// that no worker has taken yet.
//
// The state belongs to the code that started the pool and goes only when that code stops it:
// no exit handler destroys it, so an owner destroyed late in the process exit (an engine held
// by a static) still finds it. Its destructor joins the workers before any member goes.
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
    // Owns the pool: `pool` runs `workers` workers until the destructor.
    explicit BuildQueueState(int workers);
    // Stops the workers first.
    ~BuildQueueState();
    BuildQueueState(const BuildQueueState&) = delete;
    BuildQueueState& operator=(const BuildQueueState&) = delete;

    // The state while the pool runs (between startPool and stopPool), for every thread.
    static BuildQueueState* current();
    // Makes `state` the current one and answers the one it replaces, which the caller now owns.
    static BuildQueueState* exchangeCurrent(BuildQueueState* state);

    // Tells the workers to stop, wakes them, waits for each (a running build ends first) and
    // deletes the pool. Later calls do nothing.
    void stopWorkers();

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
