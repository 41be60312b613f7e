// The kinds of start and end of a scheduled occurrence and the sun-event time value: a sun event
// plus a signed offset in seconds. With their display names (context "Scheduling"), the
// conversions to and from the trigger-side event codes and the lookup of a sun-event time.
#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <chrono>
#include <cstdint>

class DateTime;

namespace Scheduling {

class AstronomicalTimeSource;

enum class TimeType : std::uint8_t { Time = 0, Astronomical = 1 };

enum class AstroType : std::uint8_t {
    NauticalDawn = 0,
    CivilDawn = 1,
    Sunrise = 2,
    Sunset = 3,
    CivilDusk = 4,
    NauticalDusk = 5,
    NoEvent = 6
};

enum class EventEndType : std::uint8_t {
    Duration = 0,
    DateTime = 1,
    AstronomicalEvent = 2,
    Auto = 3
};

struct AstroTime
{
    AstroTime() = default;
    AstroTime(AstroType event, std::int64_t offset) : event(event), offset(offset) {}

    bool operator==(const AstroTime& other) const
    {
        return event == other.event && offset == other.offset;
    }
    bool operator!=(const AstroTime& other) const { return !(*this == other); }

    AstroType event = AstroType::NoEvent;
    std::int64_t offset = 0; // seconds added to the event's time; negative is before it
};

// Empty for an out-of-range value; timeTypeName is "Time" for every value but 1 and 255.
QString astroTypeName(AstroType type);
QString timeTypeName(TimeType type);
QString eventEndTypeName(EventEndType type);

// Trigger-side event codes: Sunrise 0, Sunset 1, Fixed time 2, Civil dawn 3, Civil dusk 4,
// Nautical dawn 5, Nautical dusk 6. Fixed time and unknown codes give NoEvent.
AstroType astroTypeFromAstronomicalEvent(std::uint8_t code);
AstroTime astroTimeFromAstronomicalEvent(std::uint8_t code, std::chrono::seconds offset);
AstroTime astroTimeFromAstronomicalEvent(std::uint8_t code, std::chrono::minutes offset);
// NoEvent and above give 2 (Fixed time).
std::uint8_t astronomicalEventFromAstroType(AstroType type);
// NauticalDawn 5, CivilDawn .. NauticalDusk 0 .. 4, anything else 5.
int astroTypeToIndex(AstroType type);

// Resets the record, then fills it from the date and time (weekday 0 Sunday, day and month from
// zero, the low byte of year + 48).
void toDateTimeRecord(const QDate& date, const QTime& time, DateTime& record);

// The time of the sun event of `time` on date + dayOffset, plus its offset, as a site wall-clock
// value with the UTC time spec; null when the event does not occur that day. With a valid
// notBefore the first day whose raw event time lies strictly after date at notBefore is taken.
QDateTime resolveAstroTime(AstronomicalTimeSource& calculator, const AstroTime& time,
                           const QDate& date, const QTime& notBefore, int dayOffset = 0);

} // namespace Scheduling

Q_DECLARE_METATYPE(Scheduling::AstroTime)
