// One old patch entry of a fixture element: archives before version 362 store a set of them after
// each fixture element, {u32 universe id, u32 second key value, u16 start channel, u16 width},
// each inside block 129. The set is ordered by the universe, then the start channel, then the
// second key, then the width.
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
        return std::tie(universeId, startChannel, secondKey, width) <
               std::tie(other.universeId, other.startChannel, other.secondKey, other.width);
    }
    bool operator==(const LegacyElementRecord& other) const
    {
        return universeId == other.universeId && secondKey == other.secondKey &&
               startChannel == other.startChannel && width == other.width;
    }

    std::uint32_t universeId = 0;
    std::uint32_t secondKey = 0;
    std::uint16_t startChannel = 0;
    std::uint16_t width = 0;
};
