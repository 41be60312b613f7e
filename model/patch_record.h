// One fixture element patched into a universe: the element, a second key that the patch
// operations fill, and the footprint's first channel (0-based) and channel count. A universe
// keeps its records in a set ordered by element, first channel, slot, channel count.
#pragma once

#include <cstdint>
#include <tuple>

class InStream;
class OutStream;

struct PatchRecord
{
    static constexpr int staticTypeCode() { return 510; }

    PatchRecord() = default;
    PatchRecord(std::uint32_t elementId, std::uint32_t slot, std::uint16_t startChannel,
                std::uint16_t channelCount)
        : elementId(elementId), slot(slot), startChannel(startChannel), channelCount(channelCount)
    {
    }

    std::uint32_t elementId = 0xFFFFFFFFu;
    std::uint32_t slot = 0;
    std::uint16_t startChannel = 0;
    std::uint16_t channelCount = 0;

    // The fields without the block tags, in declaration order.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const PatchRecord& other) const
    {
        return elementId == other.elementId && slot == other.slot &&
               startChannel == other.startChannel && channelCount == other.channelCount;
    }
    bool operator!=(const PatchRecord& other) const { return !(*this == other); }
    bool operator<(const PatchRecord& other) const
    {
        return std::tie(elementId, startChannel, slot, channelCount) <
               std::tie(other.elementId, other.startChannel, other.slot, other.channelCount);
    }
};
