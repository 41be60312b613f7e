// How the days of the shown month fall into seven columns and week rows: six fixed weeks
// starting on the locale's first weekday (so a month always has 42 cells), or the 4 to 6 weeks
// that hold the month. Cells are QPoint(column, row); a cell's index row * 7 + column is its
// distance in days from the grid's first date.
#pragma once

#include "scheduling/views/month_and_year.h"
#include "scheduling/views/week_aligned_month_date_mapper.h"

#include <QDate>
#include <QObject>
#include <QPoint>
#include <QSize>

#include <array>
#include <memory>

namespace Scheduling::Calendar {

class DaysLayout : public QObject
{
    Q_OBJECT

public:
    // Emits layoutChanged once from the constructor.
    DaysLayout(std::shared_ptr<MonthAndYear> monthAndYear, QObject* parent = nullptr,
               bool sixWeeks = true);
    explicit DaysLayout(QObject* parent = nullptr);

    const std::shared_ptr<MonthAndYear>& monthAndYear() const { return m_monthAndYear; }
    const WeekAlignedMonthDateMapper& mapper() const { return *m_mapper; }

    Zelkor::Month month() const { return m_monthAndYear->month(); }
    int year() const { return m_monthAndYear->year(); }
    void setToCurrentMonth() { m_monthAndYear->setToCurrentMonth(); }
    void setFromDate(const QDate& date) { m_monthAndYear->setFromDate(date); }
    void setMonthAndYear(Zelkor::Month month, int year)
    {
        m_monthAndYear->setMonthAndYear(month, year);
    }
    void setYear(int year) { m_monthAndYear->setYear(year); }
    void nextMonth() { m_monthAndYear->nextMonth(); }
    void previousMonth() { m_monthAndYear->previousMonth(); }
    // Only a month of the year (below 12) is passed on.
    void setMonth(Zelkor::Month month);

    int rowCount() const { return m_mapper->dayCount() / 7; }
    QSize size() const { return {7, rowCount()}; }
    bool isValidCell(const QPoint& cell) const;
    // Null for an invalid cell.
    QDate dateAt(const QPoint& cell) const;
    // 0 for an invalid cell.
    int dayAt(int column, int row) const;
    // Dates outside the grid give a negative or too large column or row; (-1, -1) for an
    // invalid date.
    QPoint cellOfDate(const QDate& date) const;
    // Seven zeros for a row outside the grid.
    std::array<int, 7> dayNumbersOfWeek(int row) const;
    QDate lastDayOfMonth() const;
    int firstDayIndex() const;
    int lastDayRow() const;
    int lastDayColumn() const;

signals:
    void layoutChanged();

private slots:
    void updateMapper();

private:
    int lastDayIndex() const;

    std::shared_ptr<MonthAndYear> m_monthAndYear;
    std::unique_ptr<WeekAlignedMonthDateMapper> m_mapper;
};

} // namespace Scheduling::Calendar
