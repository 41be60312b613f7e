#include "scheduling/views/month_and_year.h"

namespace Scheduling::Calendar {

MonthAndYear::MonthAndYear(QObject* parent) : QObject(parent)
{
    Zelkor::registerMonthMetaType();
}

void MonthAndYear::setMonth(Zelkor::Month month)
{
    if (month != m_month)
        store(month, m_year);
}

void MonthAndYear::setYear(int year)
{
    if (year != m_year)
        store(m_month, year);
}

void MonthAndYear::setMonthAndYear(Zelkor::Month month, int year)
{
    if (month != m_month || year != m_year)
        store(month, year);
}

void MonthAndYear::setFromDate(const QDate& date)
{
    if (date.isValid())
        setMonthAndYear(static_cast<Zelkor::Month>(date.month() - 1), date.year());
}

void MonthAndYear::setToCurrentMonth()
{
    setFromDate(QDate::currentDate());
}

void MonthAndYear::nextMonth()
{
    if (m_month == Zelkor::December)
        store(Zelkor::January, m_year + 1);
    else
        store(static_cast<Zelkor::Month>(m_month + 1), m_year);
}

void MonthAndYear::previousMonth()
{
    if (m_month == Zelkor::January)
        store(Zelkor::December, m_year - 1);
    else
        store(static_cast<Zelkor::Month>(m_month - 1), m_year);
}

void MonthAndYear::store(Zelkor::Month month, int year)
{
    m_month = month;
    m_year = year;
    emit valueChanged(m_month, m_year);
}

} // namespace Scheduling::Calendar
