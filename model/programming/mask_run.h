// One run of a look's release request: the ids bitOffset + i for every set bit i.
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>

struct MaskRun
{
    // A multiple of 64.
    std::int32_t bitOffset = 0;
    bitvector bits;

    bool operator==(const MaskRun& other) const
    {
        return bitOffset == other.bitOffset && bits == other.bits;
    }
    bool operator!=(const MaskRun& other) const { return !(*this == other); }
};
