#include "scheduling/event/astro_time.h"

#include "scheduling/astronomical_time_source.h"

#include "zelkor_core/date_time.h"

#include <QCoreApplication>

namespace Scheduling {

namespace {

// A notBefore later than every sun event of the given day is passed within two days; the bound
// only guards against a source whose times do not advance with the day.
constexpr int maxNotBeforeDays = 8;

QDateTime sunEventOn(AstronomicalTimeSource& calculator, AstroType type, const QDateTime& noon)
{
    switch (type) {
    case AstroType::NauticalDawn:
        return calculator.nauticalDawn(noon);
    case AstroType::CivilDawn:
        return calculator.civilDawn(noon);
    case AstroType::Sunrise:
        return calculator.sunrise(noon);
    case AstroType::Sunset:
        return calculator.sunset(noon);
    case AstroType::CivilDusk:
        return calculator.civilDusk(noon);
    case AstroType::NauticalDusk:
        return calculator.nauticalDusk(noon);
    default:
        return {};
    }
}

// The calculator's site wall-clock fields as a UTC-spec value, whatever spec it answered in.
QDateTime asWallClock(const QDateTime& value)
{
    if (!value.isValid())
        return {};
    return QDateTime(value.date(), value.time(), Qt::UTC);
}

} // namespace

QString astroTypeName(AstroType type)
{
    switch (type) {
    case AstroType::NauticalDawn:
        return QCoreApplication::translate("Scheduling", "Nautical dawn");
    case AstroType::CivilDawn:
        return QCoreApplication::translate("Scheduling", "Civil dawn");
    case AstroType::Sunrise:
        return QCoreApplication::translate("Scheduling", "Sunrise");
    case AstroType::Sunset:
        return QCoreApplication::translate("Scheduling", "Sunset");
    case AstroType::CivilDusk:
        return QCoreApplication::translate("Scheduling", "Civil dusk");
    case AstroType::NauticalDusk:
        return QCoreApplication::translate("Scheduling", "Nautical dusk");
    default:
        return {};
    }
}

QString timeTypeName(TimeType type)
{
    switch (static_cast<std::uint8_t>(type)) {
    case 1:
        return QCoreApplication::translate("Scheduling", "Astronomical");
    case 255:
        return {};
    default:
        return QCoreApplication::translate("Scheduling", "Time");
    }
}

QString eventEndTypeName(EventEndType type)
{
    switch (type) {
    case EventEndType::Duration:
        return QCoreApplication::translate("Scheduling", "Duration");
    case EventEndType::DateTime:
        return QCoreApplication::translate("Scheduling", "Date and Time");
    case EventEndType::AstronomicalEvent:
        return QCoreApplication::translate("Scheduling", "Astronomical Event");
    case EventEndType::Auto:
        return QCoreApplication::translate("Scheduling", "Auto");
    }
    return {};
}

AstroType astroTypeFromAstronomicalEvent(std::uint8_t code)
{
    switch (code) {
    case 0:
        return AstroType::Sunrise;
    case 1:
        return AstroType::Sunset;
    case 3:
        return AstroType::CivilDawn;
    case 4:
        return AstroType::CivilDusk;
    case 5:
        return AstroType::NauticalDawn;
    case 6:
        return AstroType::NauticalDusk;
    default:
        return AstroType::NoEvent;
    }
}

AstroTime astroTimeFromAstronomicalEvent(std::uint8_t code, std::chrono::seconds offset)
{
    return AstroTime(astroTypeFromAstronomicalEvent(code), offset.count());
}

AstroTime astroTimeFromAstronomicalEvent(std::uint8_t code, std::chrono::minutes offset)
{
    return astroTimeFromAstronomicalEvent(code, std::chrono::seconds(offset));
}

std::uint8_t astronomicalEventFromAstroType(AstroType type)
{
    switch (type) {
    case AstroType::NauticalDawn:
        return 5;
    case AstroType::CivilDawn:
        return 3;
    case AstroType::Sunrise:
        return 0;
    case AstroType::Sunset:
        return 1;
    case AstroType::CivilDusk:
        return 4;
    case AstroType::NauticalDusk:
        return 6;
    default:
        return 2;
    }
}

int astroTypeToIndex(AstroType type)
{
    const auto value = static_cast<std::uint8_t>(type);
    if (value >= 1 && value <= 5)
        return value - 1;
    return 5;
}

void toDateTimeRecord(const QDate& date, const QTime& time, DateTime& record)
{
    record.clear();
    if (time.isValid()) {
        record.second = static_cast<std::uint8_t>(time.second());
        record.minute = static_cast<std::uint8_t>(time.minute());
        record.hour = static_cast<std::uint8_t>(time.hour());
    }
    if (date.isValid()) {
        record.weekday = static_cast<std::uint8_t>(date.dayOfWeek() % 7);
        record.day = static_cast<std::uint8_t>(date.day() - 1);
        record.month = static_cast<std::uint8_t>(date.month() - 1);
        record.year = static_cast<std::uint8_t>((date.year() + 48) & 0xFF);
    }
}

QDateTime resolveAstroTime(AstronomicalTimeSource& calculator, const AstroTime& time,
                           const QDate& date, const QTime& notBefore, int dayOffset)
{
    if (!date.isValid())
        return {};
    const QDateTime earliest =
        notBefore.isValid() ? QDateTime(date, notBefore, Qt::UTC) : QDateTime();
    for (int day = 0; day < maxNotBeforeDays; ++day, ++dayOffset) {
        const QDateTime noon(date.addDays(dayOffset), QTime(12, 0), Qt::LocalTime);
        const QDateTime event = asWallClock(sunEventOn(calculator, time.event, noon));
        if (!event.isValid())
            return {};
        if (!earliest.isValid() || earliest < event)
            return event.addSecs(time.offset);
    }
    return {};
}

} // namespace Scheduling
