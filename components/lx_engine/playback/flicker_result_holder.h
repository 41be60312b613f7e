// FlickerResultHolder: the flicker amount a flicker element publishes every tick, a 16.16
// fraction (0x10000 = full flicker). The flicker colour sequences of the same fixture element
// read it; engine thread only.
#pragma once

#include <cstdint>

class FlickerResultHolder
{
public:
    std::int32_t flickerResult = 0;
};
