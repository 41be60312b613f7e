// A channel of an element definition that always outputs one value.
// Stored inside block 115; the fields without the tags also serve generic containers.
#pragma once

#include <cstdint>

class InStream;
class OutStream;

class ConstChanInfo
{
public:
    static constexpr int staticTypeCode() { return 115; }

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const ConstChanInfo& other) const
    {
        return channel == other.channel && value == other.value;
    }
    bool operator!=(const ConstChanInfo& other) const { return !(*this == other); }

    std::uint16_t channel = 0; // channel offset within the element
    std::uint8_t value = 0;
};
