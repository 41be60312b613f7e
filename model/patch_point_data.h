// A run of consecutive channels of an element definition that belongs to one patch group. An
// element's channels are the concatenation of its patch points. The group is held wider than
// its stored u8 so that 256 can mean "none". Stored inside block 116.
//
// "None" has no stored form: the definition checks refuse patch points and patch map entries
// without a group, and a stored u8 always reads back as a group. A group above 255 that still
// reaches a writer is a caller's fault; it is reported as a logic error and its low 8 bits are
// written, so the stream keeps its layout.
#pragma once

#include <cstdint>

class InStream;
class OutStream;

class PatchPointData
{
public:
    static constexpr std::uint16_t noGroup = 256;

    PatchPointData() = default;
    PatchPointData(std::uint16_t group, std::uint16_t channels) : group(group), channels(channels)
    {
    }

    static constexpr int staticTypeCode() { return 116; }
    // The u8 a group is stored as (see above).
    static std::uint8_t storedGroup(std::uint16_t group);

    // The fields without the block tags, gated on the stream's archive version.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const PatchPointData& other) const
    {
        return group == other.group && channels == other.channels;
    }
    bool operator!=(const PatchPointData& other) const { return !(*this == other); }

    std::uint16_t group = noGroup;
    std::uint16_t channels = 0;
};
