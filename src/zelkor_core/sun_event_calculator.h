// SunEventCalculator: the local times of sunrise and sunset (the sun's centre 0.833 degrees below
// the horizon), civil dawn and dusk (6 degrees) and nautical dawn and dusk (12 degrees) for the
// project's location and a date. It works in 16.16 fixed point with two fixed tables, so every
// caller (playback, triggers, the user interface, the script API) gets the same whole minutes.
// The location and a cache of the six events are process-wide and guarded by one mutex.
#pragma once

#include "zelkor_core/date_time.h"
#include "zelkor_core/geo_coord.h"

#include <cstdint>
#include <ctime>

class SunEventCalculator
{
public:
    // Seconds after 00:00 UTC of the day, or NoEvent when the sun does not reach the depression.
    struct EventRecord
    {
        int32_t sunrise;
        int32_t sunset;
        int32_t civilDawn;
        int32_t civilDusk;
        int32_t nauticalDawn;
        int32_t nauticalDusk;
    };
    static constexpr int32_t NoEvent = 0x7fffffff;

    // A site in the calculator's fixed point: longitude in degrees 16.16 (east positive), cosine
    // and tangent of the latitude x 65536.
    struct Site
    {
        int32_t longitude = 0;
        int32_t cosLatitude = 0;
        int32_t tanLatitude = 0;
    };

    // Stores the location, clears the cache and recomputes it for the date.
    static void setLocation(const GeoCoord& latitude, const GeoCoord& longitude,
                            const DateTime& date);

    // The cached event, recomputed first when the date differs from that event's date. A
    // cleared DateTime means that the event does not happen on that day.
    static DateTime sunrise(const DateTime& date);
    static DateTime sunset(const DateTime& date);
    static DateTime civilDawn(const DateTime& date);
    static DateTime civilDusk(const DateTime& date);
    static DateTime nauticalDawn(const DateTime& date);
    static DateTime nauticalDusk(const DateTime& date);

    static EventRecord compute(int monthIndex, int dayIndex);
    // The same computations for a given site, without the process-wide state: the scheduling
    // library's calculator keeps a site per instance.
    static Site siteFor(const GeoCoord& latitude, const GeoCoord& longitude);
    static EventRecord computeAt(const Site& site, int monthIndex, int dayIndex);
    // The depressions the sun stays above the whole day (midnight sun at that altitude), as
    // bits: 1 the horizon (sunrise and sunset), 2 civil, 4 nautical twilight. Where computeAt
    // gives no event and the bit is clear, the sun stays below all day.
    static int aboveAllDayAt(const Site& site, int monthIndex, int dayIndex);
    static void refresh(const DateTime& date);
    // The offset of local time from UTC at that instant, in seconds.
    static int utcOffsetAt(std::time_t secondsSinceEpoch);

    // The table arc cosine of x (16.16, -65536 to 65536), in degrees 16.16.
    static int32_t tableAcos(int32_t x);
};
