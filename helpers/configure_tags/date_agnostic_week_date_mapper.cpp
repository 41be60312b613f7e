#include "helpers/configure_tags/date_agnostic_week_date_mapper.h"

#include "zelkor_core/calendar.h"

#include <QLocale>

namespace {

int localeColumn(const QDate& date)
{
    return (date.dayOfWeek() - static_cast<int>(QLocale().firstDayOfWeek()) + 7) % 7;
}

} // namespace

QDate DateAgnosticWeekDateMapper::firstDate() const
{
    return nextDateOnQtWeekday(static_cast<int>(QLocale().firstDayOfWeek()), QDate(1, 1, 1));
}

QDate DateAgnosticWeekDateMapper::lastDate() const
{
    return firstDate().addDays(dayCount() - 1);
}

QDate DateAgnosticWeekDateMapper::nextDate(const QDate& date) const
{
    if (!date.isValid())
        return firstDate();
    return firstDate().addDays(localeColumn(date.addDays(1)));
}

bool DateAgnosticWeekDateMapper::contains(const QDate& date) const
{
    return date.isValid();
}

bool DateAgnosticWeekDateMapper::showDate(const QDate&)
{
    return false;
}

std::optional<int> DateAgnosticWeekDateMapper::indexOf(const QDate& date) const
{
    if (!date.isValid())
        return std::nullopt;
    return localeColumn(date);
}
