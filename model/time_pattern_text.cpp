#include "model/time_pattern_text.h"

#include "model/date_time_mask.h"
#include "zelkor_core/calendar_texts.h"
#include "zelkor_core/date_time.h"
#include "zelkor_core/logging.h"
#include "zelkor_core/sun_event_calculator.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

#include <bitset>

namespace {

// The one set bit of a field with exactly one set, else -1.
template <std::size_t N> int patternOnlySetBit(const std::bitset<N>& bits)
{
    if (bits.count() != 1)
        return -1;
    for (std::size_t i = 0; i < N; ++i)
        if (bits.test(i))
            return static_cast<int>(i);
    return -1;
}

constexpr unsigned long patternMondayToFriday = 0x3E; // bits 1 to 5

constexpr unsigned sunLogTimeCategory = 2;
constexpr unsigned sunLogTerseLevel = 1;
constexpr unsigned sunLogNormalLevel = 2;

using SunEventOfDay = DateTime (*)(const DateTime&);

// The event of the day of `now`, or of the next day when it has already passed today.
std::string nextSunEventText(SunEventOfDay event, const DateTime& now)
{
    DateTime when = event(now);
    if (when.isValid() && when.hasTime() && when < now) {
        DateTime tomorrow = now;
        tomorrow.addMinutes(24 * 60);
        if (tomorrow.isValid())
            when = event(tomorrow);
    }
    return when.timeString(false);
}

} // namespace

QString timePatternText(const DateTimeMask& pattern)
{
    const int hour = patternOnlySetBit(pattern.hours);
    const int minute = patternOnlySetBit(pattern.minutes);
    const int second = patternOnlySetBit(pattern.seconds);
    const bool hourly = pattern.hours.all() && minute >= 0 && second >= 0;
    const bool timeOfDay = hour >= 0 && minute >= 0 && second >= 0;

    const int year = patternOnlySetBit(pattern.years);
    const int month = patternOnlySetBit(pattern.months);
    const int day = patternOnlySetBit(pattern.days);
    const bool oneDate = year >= 0 && month >= 0 && day >= 0;
    const bool everyDate = pattern.years.all() && pattern.months.all() && pattern.days.all();

    const int weekday = patternOnlySetBit(pattern.weekdays);
    const bool allWeekdays = pattern.weekdays.all();
    const bool weekdaysOnly = pattern.weekdays.to_ulong() == patternMondayToFriday;

    const QDate date = oneDate ? QDate(2000 + year, month + 1, day + 1) : QDate();
    // A single date that does not exist (30 February) has no short form either.
    const bool dateForm =
        oneDate ? date.isValid() : everyDate && (allWeekdays || weekday >= 0 || weekdaysOnly);
    if (!(hourly || timeOfDay) || !dateForm)
        return pattern.toText();

    QString text = timeOfDay ? QString::asprintf("%02d:%02d:%02d", hour, minute, second)
                             : QString::asprintf("Hourly at %02dm %02ds", minute, second);
    text += QLatin1Char(' ');
    if (oneDate)
        text += QCoreApplication::translate("QObject", "on") + QLatin1Char(' ') +
                QLocale::system().toString(date, QLocale::ShortFormat);
    else if (weekdaysOnly)
        text += QCoreApplication::translate("QObject", "on weekdays");
    else if (allWeekdays)
        text += QCoreApplication::translate("QObject", "every day");
    else
        text += QCoreApplication::translate("QObject", "on %1").arg(dayName(weekday));
    return text;
}

void sunTimesDebugPrint(const DateTime& now)
{
    const struct
    {
        unsigned level;
        const char* format;
        SunEventOfDay event;
    } lines[] = {
        {sunLogTerseLevel, "Next sunrise: %s\n", &SunEventCalculator::sunrise},
        {sunLogTerseLevel, "Next sunset: %s\n", &SunEventCalculator::sunset},
        {sunLogNormalLevel, "Next civil dawn: %s\n", &SunEventCalculator::civilDawn},
        {sunLogNormalLevel, "Next civil dusk: %s\n", &SunEventCalculator::civilDusk},
        {sunLogNormalLevel, "Next nautical dawn: %s\n", &SunEventCalculator::nauticalDawn},
        {sunLogNormalLevel, "Next nautical dusk: %s\n", &SunEventCalculator::nauticalDusk},
    };
    for (const auto& line : lines)
        gDebugLog(sunLogTimeCategory, line.level, line.format,
                  nextSunEventText(line.event, now).c_str());
}
