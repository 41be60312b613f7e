// One audio bus of the project: whether a remote device has claimed it and how many bands the
// claiming audio device delivers.
#pragma once

#include <cstdint>

struct AudioBusSettings
{
    bool isUsed = false;
    std::uint8_t bandCount = 0;

    bool operator==(const AudioBusSettings& other) const
    {
        return isUsed == other.isUsed && bandCount == other.bandCount;
    }
    bool operator!=(const AudioBusSettings& other) const { return !(*this == other); }
};
