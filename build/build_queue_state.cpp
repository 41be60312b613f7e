#include "build/build_queue_state.h"

#include <QThreadPool>

namespace {

// A plain pointer: it has no destructor of its own for the exit handlers to run.
std::atomic<BuildQueueState*> currentQueueState{nullptr};

} // namespace

BuildQueueState::BuildQueueState(int workers)
{
    auto* made = new QThreadPool();
    made->setMaxThreadCount(workers);
    made->setExpiryTimeout(-1);
    pool.store(made);
}

BuildQueueState::~BuildQueueState()
{
    stopWorkers();
}

void BuildQueueState::stopWorkers()
{
    QThreadPool* running = pool.exchange(nullptr);
    if (!running)
        return;
    // One permit per worker: each sees the null pool and returns.
    semaphore.release(running->maxThreadCount());
    running->waitForDone(-1);
    delete running;
}

BuildQueueState* BuildQueueState::current()
{
    return currentQueueState.load();
}

BuildQueueState* BuildQueueState::exchangeCurrent(BuildQueueState* state)
{
    return currentQueueState.exchange(state);
}
