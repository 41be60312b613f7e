// A walkthrough ready to run, as the walkthrough library makes it and the walkthrough executor
// takes it over. The walkthrough classes derive their sequence from it; the engine only moves
// it from one to the other.
#pragma once

class AbstractWalkthroughSequence
{
public:
    virtual ~AbstractWalkthroughSequence();
};
