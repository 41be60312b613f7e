// The requests waiting under one build key: the worker that takes the entry (`taken`) builds
// them in arrival order, the first being the one in progress. `cancel` tells the running build
// to give up early; it is written under the queue mutex and polled by the build without it.
#pragma once

#include "build/build_request.h"

#include <atomic>
#include <deque>
#include <memory>

struct BuildQueueEntry
{
    using CancelFlag = std::shared_ptr<std::atomic<bool>>;

    bool taken = false;
    CancelFlag cancel = std::make_shared<std::atomic<bool>>(false);
    std::deque<BuildRequest> requests;
};
