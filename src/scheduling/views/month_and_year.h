// The month a calendar shows, shared by the calendar widget, its navigation bar and its days
// layout. Starts with no month (12) in year 0.
#pragma once

#include "zelkor_core/month.h"

#include <QDate>
#include <QObject>

namespace Scheduling::Calendar {

class MonthAndYear : public QObject
{
    Q_OBJECT

public:
    explicit MonthAndYear(QObject* parent = nullptr);

    Zelkor::Month month() const { return m_month; }
    int year() const { return m_year; }
    void setMonth(Zelkor::Month month);
    void setYear(int year);
    void setMonthAndYear(Zelkor::Month month, int year);
    // Nothing for an invalid date.
    void setFromDate(const QDate& date);
    void setToCurrentMonth();
    // Both always emit, also at a year's end.
    void nextMonth();
    void previousMonth();

signals:
    void valueChanged(Zelkor::Month month, int year);

private:
    void store(Zelkor::Month month, int year);

    Zelkor::Month m_month = Zelkor::NoMonth;
    int m_year = 0;
};

} // namespace Scheduling::Calendar
