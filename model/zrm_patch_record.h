// One pixture of a video controller patched into a universe: the pixture's index, its patch
// group (held in 64 bits, stored in 32), the first channel and the channel count. A universe
// keeps them in a set ordered by pixture index, first channel and patch group; the channel
// count takes no part in the order, so two records that differ only in it are one set entry.
#pragma once

#include <cstdint>
#include <tuple>

class InStream;
class OutStream;

struct ZrmPatchRecord
{
    static constexpr int staticTypeCode() { return 252; }

    ZrmPatchRecord() = default;
    ZrmPatchRecord(std::uint32_t pixtureIndex, std::uint64_t patchGroup, std::uint16_t address,
                   std::uint16_t channelCount)
        : pixtureIndex(pixtureIndex), patchGroup(patchGroup), address(address),
          channelCount(channelCount)
    {
    }

    std::uint32_t pixtureIndex = 0;
    std::uint64_t patchGroup = 0;
    std::uint16_t address = 0;
    std::uint16_t channelCount = 0;

    // The fields without the block tags: u32, u32, u16, u16.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const ZrmPatchRecord& other) const
    {
        return pixtureIndex == other.pixtureIndex && patchGroup == other.patchGroup &&
               address == other.address && channelCount == other.channelCount;
    }
    bool operator!=(const ZrmPatchRecord& other) const { return !(*this == other); }
    bool operator<(const ZrmPatchRecord& other) const
    {
        return std::tie(pixtureIndex, address, patchGroup) <
               std::tie(other.pixtureIndex, other.address, other.patchGroup);
    }
};
