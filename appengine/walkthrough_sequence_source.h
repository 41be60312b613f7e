// What the engine needs of the walkthrough library (member 17): a new sequence for a
// walkthrough. The library's service implements it beside EngineService.
#pragma once

#include <QUuid>

#include <memory>

class AbstractWalkthroughSequence;

class WalkthroughSequenceSource
{
public:
    virtual ~WalkthroughSequenceSource();

    // Null when no walkthrough has the id or it is not available now.
    virtual std::unique_ptr<AbstractWalkthroughSequence> createSequence(const QUuid& id) = 0;
};
