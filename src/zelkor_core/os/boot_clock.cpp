#include "zelkor_core/os/boot_clock.h"

#include <time.h>

bool readBootClockMilliseconds(int64_t& milliseconds)
{
    struct timespec now
    {
    };
#if defined(CLOCK_BOOTTIME)
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return false;
#else
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0)
        return false;
#endif
    milliseconds = static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    return true;
}
