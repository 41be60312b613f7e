#include "build/build_queue_state.h"

namespace {

std::atomic<BuildQueueState*> currentQueueState{nullptr};

} // namespace

BuildQueueState* BuildQueueState::current()
{
    return currentQueueState.load();
}

void BuildQueueState::setCurrent(BuildQueueState* state)
{
    currentQueueState.store(state);
}
