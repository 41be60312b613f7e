// A day and month of any year (29 February included): a day box beside a month list. The
// season tag editor and the schedule's start and end editors use it. Setting a value never
// signals; a user's change emits dateChanged with both parts.
#pragma once

#include "zelkor_core/month.h"

#include <QWidget>

class DayInMonthSpinBox;
class MonthComboBox;

class DayMonthWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DayMonthWidget(QWidget* parent = nullptr);

    void setDay(int day);
    void setMonth(Zelkor::Month month);
    int day() const;
    Zelkor::Month month() const;

    DayInMonthSpinBox* dayBox() const { return m_day; }
    MonthComboBox* monthBox() const { return m_month; }

signals:
    void dateChanged(int day, Zelkor::Month month);

private:
    DayInMonthSpinBox* m_day;
    MonthComboBox* m_month;
};
