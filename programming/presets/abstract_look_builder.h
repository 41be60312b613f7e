// What the effect modules hand their look elements to while a cue is compiled: the cue's look
// builder, which settles competing records of one fixture element and part. The build's
// `TimelineBuilder::LookBuilder` implements it; the modules see only this door, because the
// presets sit below the build.
#pragma once

#include <cstdint>

class Lkel;
class LookSequence;

namespace TimelineBuilder {

class AbstractLookBuilder
{
public:
    virtual ~AbstractLookBuilder() = default;

    // Offers a start record of an element lasting `length` ms; a rejection is silent.
    virtual void addStart(const Lkel& lkel, std::int32_t length) = 0;
    // Appends a step table to the cue's look and answers its index.
    virtual int addSequence(LookSequence sequence) = 0;

protected:
    AbstractLookBuilder() = default;
    AbstractLookBuilder(const AbstractLookBuilder&) = default;
    AbstractLookBuilder& operator=(const AbstractLookBuilder&) = default;
};

} // namespace TimelineBuilder
