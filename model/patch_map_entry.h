// One entry of a patch map, one per element in element order: the element's patch group and its
// place in that group's patch order. The group is held wider than its stored u8 so that 256 can
// mean "none"; it is stored as `PatchPointData` stores its group. Stored inside block 124.
#pragma once

#include "model/patch_point_data.h"

#include <cstdint>

class InStream;
class OutStream;

class PatchMapEntry
{
public:
    static constexpr std::uint16_t noGroup = PatchPointData::noGroup;
    static constexpr std::uint16_t noPosition = 0xFFFF;

    PatchMapEntry() = default;
    PatchMapEntry(std::uint16_t group, std::uint16_t position) : group(group), position(position) {}

    static constexpr int staticTypeCode() { return 124; }

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const PatchMapEntry& other) const
    {
        return group == other.group && position == other.position;
    }
    bool operator!=(const PatchMapEntry& other) const { return !(*this == other); }

    std::uint16_t group = noGroup;
    std::uint16_t position = noPosition;
};
