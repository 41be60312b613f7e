// A nominal time of day of a tag's start with a tie-break rank, so that tag start times can be
// ordered whether they are clock times or sun events: a sun event counts at a fixed nominal time
// (sunrise 06:00, sunset 18:00, ...) plus its offset. At equal times the higher rank comes
// first, so dawn events precede clock times, which precede dusk events.
#pragma once

#include "scheduling/event/astro_time.h"

#include <QTime>

#include <chrono>
#include <cstdint>

namespace TovikOperations {

struct TimeId
{
    TimeId() = default;
    // A clock time, rank 0.
    explicit TimeId(const QTime& actualTime);
    explicit TimeId(const Scheduling::AstroTime& astroTime);
    // A tag's event code (0 Sunrise, 1 Sunset, 2 a clock time, ...) and offset; a clock time
    // code gives the nominal time of no event.
    TimeId(std::uint8_t eventCode, std::chrono::minutes offset);
    TimeId(std::uint8_t eventCode, std::chrono::seconds offset);

    static QTime nominalTime(const Scheduling::AstroTime& astroTime);
    static std::int8_t astroRank(Scheduling::AstroType type);

    bool operator<(const TimeId& other) const;
    bool operator==(const TimeId& other) const { return time == other.time && rank == other.rank; }

    QTime time;
    std::int8_t rank = 0;
};

} // namespace TovikOperations
