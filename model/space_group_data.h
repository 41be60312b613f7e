// What a group of a space carries besides its members: the space it belongs to and the pixel
// matrix (and fixture sampler, under the same id) that it owns. Stored inside block 712; archives
// before version 731 hold the space id alone.
#pragma once

#include "archive/object_base.h"

#include <cstdint>

class InStream;
class OutStream;

class SpaceGroupData
{
public:
    static constexpr int staticTypeCode() { return 712; }

    // The two u32 without the block tags.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const SpaceGroupData& other) const
    {
        return spaceId == other.spaceId && pixelMatrixId == other.pixelMatrixId;
    }
    bool operator!=(const SpaceGroupData& other) const { return !(*this == other); }

    std::uint32_t spaceId = Archive::INVALID_OBJECT;
    std::uint32_t pixelMatrixId = Archive::INVALID_OBJECT;
};
