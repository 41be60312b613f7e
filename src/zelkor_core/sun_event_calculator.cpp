#include "zelkor_core/sun_event_calculator.h"

#include "zelkor_core/sun_event_tables.h"

#include <QDateTime>

#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>

namespace {

enum EventIndex { Sunrise, Sunset, CivilDawn, CivilDusk, NauticalDawn, NauticalDusk, EventCount };

using Location = SunEventCalculator::Site;

struct SharedState
{
    std::mutex mutex;
    Location location;
    DateTime cache[EventCount];
};

SharedState& shared()
{
    static SharedState state;
    return state;
}

// Sines of the three depressions x 2^32: -0.8323, -6.000 and -11.999 degrees.
constexpr int32_t kDepressionSines[3] = {-62390272, -448921600, -892928000};
// 720.5 minutes in 16.16: noon plus half a minute, so that times round to whole minutes.
constexpr int64_t kNoonPlusHalfMinute = 47218688;
constexpr double kPi = 3.14159265358979323846;

int32_t toFixedLongitude(const GeoCoord& coord)
{
    const int64_t value = int64_t(coord.degrees) * 65536 +
                          int64_t(std::floor(coord.minutes * 65536.0 / 60)) +
                          int64_t(std::floor(coord.seconds * 65536.0 / 3600));
    return int32_t(coord.hemisphere != 0 ? -value : value);
}

float toLatitudeRadians(const GeoCoord& coord)
{
    float degrees =
        float(coord.degrees) + float(coord.minutes) / 60.0f + float(coord.seconds) / 3600.0f;
    if (coord.hemisphere != 0)
        degrees = -degrees;
    // The degrees widen to double for the factor; only the radians are narrowed to float.
    return float(double(degrees) * (kPi / 180.0));
}

} // namespace

namespace {

// The cosines of the hour angle at the three depressions (16.16) for the site and table day,
// and the day's longitude term; false when the latitude is so close to a pole that the stored
// cosine truncates to 0 (no event is computed).
bool hourAngleCosines(const Location& location, const SunDayRecord& record, int32_t (&cosines)[3],
                      int64_t& longitudeTerm)
{
    const int32_t d = int32_t(
        (int64_t(location.cosLatitude) * record.cosDeclination * 65536 + (int64_t(1) << 31)) >> 32);
    if (d == 0)
        return false;
    const int32_t f =
        int32_t((int64_t(location.tanLatitude) * record.tanDeclination + 0x8000) >> 16);
    longitudeTerm = int64_t(location.longitude) * 4 + record.equationOfTime;
    for (int pair = 0; pair < 3; ++pair)
        cosines[pair] = kDepressionSines[pair] / d - f;
    return true;
}

bool isTableDay(int month, int day)
{
    return month >= 0 && month <= 11 && day >= 0 && day <= 30;
}

} // namespace

SunEventCalculator::EventRecord SunEventCalculator::computeAt(const Site& location, int month,
                                                              int day)
{
    int32_t times[EventCount];
    for (int32_t& time : times)
        time = SunEventCalculator::NoEvent;
    int32_t cosines[3];
    int64_t g = 0;
    if (isTableDay(month, day) &&
        hourAngleCosines(location, kSunDayTable[month * 31 + day], cosines, g)) {
        for (int pair = 0; pair < 3; ++pair) {
            const int32_t x = cosines[pair];
            if (x < -65536 || x > 65536)
                continue;
            const int64_t h4 = 4 * int64_t(SunEventCalculator::tableAcos(x));
            times[2 * pair] = int32_t((kNoonPlusHalfMinute - (h4 + g)) >> 16) * 60;
            times[2 * pair + 1] = int32_t((h4 - g + kNoonPlusHalfMinute) >> 16) * 60;
        }
    }
    return {times[0], times[1], times[2], times[3], times[4], times[5]};
}

int SunEventCalculator::aboveAllDayAt(const Site& location, int month, int day)
{
    int32_t cosines[3];
    int64_t g = 0;
    if (!isTableDay(month, day) ||
        !hourAngleCosines(location, kSunDayTable[month * 31 + day], cosines, g))
        return 0;
    int bits = 0;
    // A cosine below -1: the sun's lowest point of the day is still above that depression.
    for (int pair = 0; pair < 3; ++pair)
        if (cosines[pair] < -65536)
            bits |= 1 << pair;
    return bits;
}

namespace {

// Caller holds the mutex.
void recomputeLocked(SharedState& state, const DateTime& date)
{
    const std::time_t t = date.toTimeT();
    if (t == std::time_t(-1))
        return;
    std::tm local{};
    if (!localtime_r(&t, &local))
        return;
    const SunEventCalculator::EventRecord r =
        SunEventCalculator::computeAt(state.location, local.tm_mon, local.tm_mday - 1);
    const int32_t results[EventCount] = {r.sunrise,   r.sunset,       r.civilDawn,
                                         r.civilDusk, r.nauticalDawn, r.nauticalDusk};
    const std::time_t base = (t / 86400) * 86400;
    for (int i = 0; i < EventCount; ++i) {
        if (results[i] == SunEventCalculator::NoEvent)
            state.cache[i].clear();
        else
            state.cache[i] = DateTime::fromTimeT(base + results[i]);
    }
}

void clearCacheLocked(SharedState& state)
{
    for (DateTime& event : state.cache)
        event.clear();
}

// The whole date is compared, so that another year's same day is computed afresh.
DateTime cachedEvent(EventIndex index, const DateTime& date)
{
    SharedState& state = shared();
    std::lock_guard<std::mutex> lock(state.mutex);
    const DateTime& event = state.cache[index];
    if (event.year != date.year || event.month != date.month || event.day != date.day)
        recomputeLocked(state, date);
    return state.cache[index];
}

} // namespace

int32_t SunEventCalculator::tableAcos(int32_t x)
{
    const int32_t p = 511 * x;
    const int32_t i = (p + 0x1ff0000) >> 16;
    if (i < 0)
        return kSunAcosTable[0];
    if (i >= 1022)
        return kSunAcosTable[1022];
    const int64_t f = p & 0xFFFF;
    const int64_t step = int64_t(kSunAcosTable[i + 1]) - kSunAcosTable[i];
    return kSunAcosTable[i] + int32_t((f * step + 0x8000) >> 16);
}

void SunEventCalculator::setLocation(const GeoCoord& latitude, const GeoCoord& longitude,
                                     const DateTime& date)
{
    const Location location = siteFor(latitude, longitude);
    SharedState& state = shared();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.location = location;
    clearCacheLocked(state);
    recomputeLocked(state, date);
}

DateTime SunEventCalculator::sunrise(const DateTime& date)
{
    return cachedEvent(Sunrise, date);
}
DateTime SunEventCalculator::sunset(const DateTime& date)
{
    return cachedEvent(Sunset, date);
}
DateTime SunEventCalculator::civilDawn(const DateTime& date)
{
    return cachedEvent(CivilDawn, date);
}
DateTime SunEventCalculator::civilDusk(const DateTime& date)
{
    return cachedEvent(CivilDusk, date);
}
DateTime SunEventCalculator::nauticalDawn(const DateTime& date)
{
    return cachedEvent(NauticalDawn, date);
}
DateTime SunEventCalculator::nauticalDusk(const DateTime& date)
{
    return cachedEvent(NauticalDusk, date);
}

SunEventCalculator::Site SunEventCalculator::siteFor(const GeoCoord& latitude,
                                                     const GeoCoord& longitude)
{
    const float radians = toLatitudeRadians(latitude);
    Site site;
    site.cosLatitude = int32_t(std::trunc(std::cos(radians) * 65536.0f));
    // Within seconds of a pole the tangent no longer fits the fixed-point field; clamping keeps
    // the conversion defined, and such latitudes have no events either way.
    const float tangent = std::trunc(std::tan(radians) * 65536.0f);
    site.tanLatitude = int32_t(std::clamp(tangent, float(INT32_MIN), float(INT32_MAX - 127)));
    site.longitude = toFixedLongitude(longitude);
    return site;
}

SunEventCalculator::EventRecord SunEventCalculator::compute(int monthIndex, int dayIndex)
{
    SharedState& state = shared();
    Location location;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        location = state.location;
    }
    return computeAt(location, monthIndex, dayIndex);
}

void SunEventCalculator::refresh(const DateTime& date)
{
    SharedState& state = shared();
    std::lock_guard<std::mutex> lock(state.mutex);
    clearCacheLocked(state);
    recomputeLocked(state, date);
}

int SunEventCalculator::utcOffsetAt(std::time_t secondsSinceEpoch)
{
    return QDateTime::fromSecsSinceEpoch(qint64(secondsSinceEpoch)).offsetFromUtc();
}
