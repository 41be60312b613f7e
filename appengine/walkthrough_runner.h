// What the engine needs of the walkthrough executor (member 16): running a sequence. The
// executor's service implements it beside EngineService.
#pragma once

#include <memory>

class AbstractWalkthroughSequence;

class WalkthroughRunner
{
public:
    virtual ~WalkthroughRunner();

    // Takes the sequence over and runs it; a sequence it does not keep is deleted on return.
    virtual void run(std::unique_ptr<AbstractWalkthroughSequence> sequence) = 0;
};
