#include "zelkor_core/clocks.h"

#include "zelkor_core/os/boot_clock.h"

#include <sys/time.h>
#include <time.h>

int64_t millisecondsSinceBoot()
{
    int64_t milliseconds = 0;
    return readBootClockMilliseconds(milliseconds) ? milliseconds : 0;
}

int64_t millisecondsSinceStart()
{
    const int64_t now = millisecondsSinceBoot();
    static const int64_t origin = now;
    return now - origin;
}

int64_t microsecondsCounter()
{
    struct timespec now
    {
    };
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0)
        return 0;
    return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

int64_t millisecondsSinceEpoch()
{
    struct timeval now
    {
    };
    if (gettimeofday(&now, nullptr) != 0)
        return 0;
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000;
}
