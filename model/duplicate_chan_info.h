// A channel of an element definition that outputs the same byte as another channel of the element.
// Stored inside block 299; the fields without the tags also serve generic containers.
#pragma once

#include <cstdint>

class InStream;
class OutStream;

class DuplicateChanInfo
{
public:
    static constexpr int staticTypeCode() { return 299; }

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const DuplicateChanInfo& other) const
    {
        return destination == other.destination && source == other.source;
    }
    bool operator!=(const DuplicateChanInfo& other) const { return !(*this == other); }

    std::uint16_t destination = 0;
    std::uint16_t source = 0;
};
