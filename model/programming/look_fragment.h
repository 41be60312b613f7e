// A preset element that belongs to a look, with two numbers the frame-array build gives their
// meaning (the look's fade time stays at least as long as every fragment's second value).
//
// Stored inside block 251: int32 first, int32 second, block 193 with the element.
#pragma once

#include "model/programming/timeline_el.h"

#include <cstdint>

class InStream;
class OutStream;

class LookFragment
{
public:
    static constexpr int staticTypeCode() { return 251; }

    bool operator==(const LookFragment& other) const
    {
        return first == other.first && second == other.second && element == other.element;
    }
    bool operator!=(const LookFragment& other) const { return !(*this == other); }

    void write(OutStream& out) const;
    void read(InStream& in);

    std::int32_t first = 0;
    std::int32_t second = 0;
    TimelineEl element;
};
