#include "model/open_period_times.h"

namespace {

constexpr int openPeriodDaysPerWeek = 7;
constexpr std::int64_t openPeriodSecondsPerDay = 86400;

} // namespace

std::pair<std::uint8_t, int> OpenPeriodTimes::span() const
{
    const int seconds = startTime.secsTo(endTime);
    if (startDay == endDay && seconds <= 0)
        return {static_cast<std::uint8_t>(openPeriodDaysPerWeek), seconds};
    const int days =
        ((int(endDay) - int(startDay)) % openPeriodDaysPerWeek + openPeriodDaysPerWeek) %
        openPeriodDaysPerWeek;
    return {static_cast<std::uint8_t>(days), seconds};
}

std::int64_t OpenPeriodTimes::duration() const
{
    const auto [days, seconds] = span();
    return days * openPeriodSecondsPerDay + seconds;
}

void OpenPeriodTimes::moveTo(std::uint8_t day, const QTime& time)
{
    if (!time.isValid())
        return;
    const auto [days, seconds] = span();
    const QTime end = time.addSecs(seconds);
    int endWeekDay = int(day) + days;
    if (seconds > 0 && end < time)
        ++endWeekDay;
    else if (seconds < 0 && end > time)
        --endWeekDay;
    startDay = day;
    startTime = time;
    endDay = static_cast<std::uint8_t>(
        (endWeekDay % openPeriodDaysPerWeek + openPeriodDaysPerWeek) % openPeriodDaysPerWeek);
    endTime = end;
}
