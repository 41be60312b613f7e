// One record of the element record set that archives before version 362 store after each
// fixture element: {u32, u32, u16, u16} (the old patch entry of the element: universe id,
// second key value, start channel, width). Stored inside block 129; ordered by the first u32,
// then the first u16, then the second u32, then the second u16.
#pragma once

#include <cstdint>
#include <tuple>

class InStream;
class OutStream;

class LegacyElementRecord
{
public:
    static constexpr int staticTypeCode() { return 129; }

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator<(const LegacyElementRecord& other) const
    {
        return std::tie(first, third, second, fourth) <
               std::tie(other.first, other.third, other.second, other.fourth);
    }
    bool operator==(const LegacyElementRecord& other) const
    {
        return first == other.first && second == other.second && third == other.third &&
               fourth == other.fourth;
    }

    std::uint32_t first = 0;
    std::uint32_t second = 0;
    std::uint16_t third = 0;
    std::uint16_t fourth = 0;
};
