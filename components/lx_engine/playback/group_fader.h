// GroupFader: the level record of one group fader or space intensity master. The engine keeps
// one per fader at a fixed address; the play fixture elements it scales hold a pointer to it
// and multiply their intensity by `current`.
#pragma once

#include <cstdint>

struct GroupFader
{
    // 16.16 levels; 0x10000 = full.
    std::int32_t target = 0x10000;
    std::int32_t start = 0x10000;
    std::int32_t current = 0x10000;
    // Engine time of the request, fade length and wait before the fade (centisecs).
    std::int64_t startTime = 0;
    std::int32_t fadeTime = 0;
    std::int32_t delay = 0;
    // Play fixture elements and space references that hold this record.
    std::int32_t users = 0;
};
