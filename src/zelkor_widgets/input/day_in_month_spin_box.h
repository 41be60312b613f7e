// Picks a day of a month, 1 to the length of the month it is told (31 with no month),
// wrapping around at the ends.
#pragma once

#include "zelkor_core/month.h"

#include <QWidget>

class QSpinBox;

class DayInMonthSpinBox : public QWidget
{
    Q_OBJECT

public:
    explicit DayInMonthSpinBox(QWidget* parent = nullptr);
    // Its children may still signal while ~QWidget deletes them (an edit finished as the focus
    // leaves): cut from them first.
    ~DayInMonthSpinBox() override;

    // Sets the day without emitting dayChanged.
    void setDay(int day);
    int day() const;

    void setMonth(Zelkor::Month month);
    Zelkor::Month month() const { return m_month; }
    void setLeapYear(bool leapYear);
    bool isLeapYear() const { return m_leapYear; }

    QSpinBox* spinBox() const { return m_spinBox; }

signals:
    void dayChanged(int day);

private:
    void updateRange();

    Zelkor::Month m_month = Zelkor::NoMonth;
    bool m_leapYear = false;
    QSpinBox* m_spinBox;
};
