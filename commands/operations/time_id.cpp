#include "commands/operations/time_id.h"

namespace TovikOperations {

TimeId::TimeId(const QTime& actualTime) : time(actualTime), rank(0) {}

TimeId::TimeId(const Scheduling::AstroTime& astroTime)
    : time(nominalTime(astroTime)), rank(astroRank(astroTime.event))
{
}

TimeId::TimeId(std::uint8_t eventCode, std::chrono::minutes offset)
    : TimeId(Scheduling::astroTimeFromAstronomicalEvent(eventCode, offset))
{
}

TimeId::TimeId(std::uint8_t eventCode, std::chrono::seconds offset)
    : TimeId(Scheduling::astroTimeFromAstronomicalEvent(eventCode, offset))
{
}

QTime TimeId::nominalTime(const Scheduling::AstroTime& astroTime)
{
    QTime base(0, 0);
    switch (astroTime.event) {
    case Scheduling::AstroType::NauticalDawn:
        base = QTime(5, 0);
        break;
    case Scheduling::AstroType::CivilDawn:
        base = QTime(5, 30);
        break;
    case Scheduling::AstroType::Sunrise:
        base = QTime(6, 0);
        break;
    case Scheduling::AstroType::Sunset:
        base = QTime(18, 0);
        break;
    case Scheduling::AstroType::CivilDusk:
        base = QTime(18, 30);
        break;
    case Scheduling::AstroType::NauticalDusk:
        base = QTime(19, 0);
        break;
    default:
        break;
    }
    // QTime::addSecs wraps at midnight; the offset of a day fits an int.
    return base.addSecs(static_cast<int>(astroTime.offset % 86400));
}

std::int8_t TimeId::astroRank(Scheduling::AstroType type)
{
    switch (type) {
    case Scheduling::AstroType::NauticalDawn:
        return 3;
    case Scheduling::AstroType::CivilDawn:
        return 2;
    case Scheduling::AstroType::Sunrise:
        return 1;
    case Scheduling::AstroType::Sunset:
        return -1;
    case Scheduling::AstroType::CivilDusk:
        return -2;
    case Scheduling::AstroType::NauticalDusk:
        return -3;
    default:
        return -128;
    }
}

bool TimeId::operator<(const TimeId& other) const
{
    // An invalid time reads as -1 ms and so sorts first.
    const int ms = time.isValid() ? time.msecsSinceStartOfDay() : -1;
    const int otherMs = other.time.isValid() ? other.time.msecsSinceStartOfDay() : -1;
    if (ms != otherMs)
        return ms < otherMs;
    return rank > other.rank;
}

} // namespace TovikOperations
