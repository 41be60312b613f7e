#include "scheduling/views/days_layout.h"

#include "zelkor_core/calendar.h"

#include <utility>

namespace Scheduling::Calendar {

DaysLayout::DaysLayout(std::shared_ptr<MonthAndYear> monthAndYear, QObject* parent, bool sixWeeks)
    : QObject(parent), m_monthAndYear(std::move(monthAndYear))
{
    connect(m_monthAndYear.get(), &MonthAndYear::valueChanged, this, &DaysLayout::updateMapper);
    m_mapper = std::make_unique<WeekAlignedMonthDateMapper>();
    m_mapper->setSixWeeks(sixWeeks);
    updateMapper();
}

DaysLayout::DaysLayout(QObject* parent) : DaysLayout(std::make_shared<MonthAndYear>(), parent) {}

void DaysLayout::setMonth(Zelkor::Month month)
{
    if (month < Zelkor::NoMonth)
        m_monthAndYear->setMonth(month);
}

bool DaysLayout::isValidCell(const QPoint& cell) const
{
    return cell.x() >= 0 && cell.x() < 7 && cell.y() >= 0 && cell.y() < rowCount();
}

QDate DaysLayout::dateAt(const QPoint& cell) const
{
    if (!isValidCell(cell))
        return {};
    return m_mapper->firstDate().addDays(cell.y() * 7 + cell.x());
}

int DaysLayout::dayAt(int column, int row) const
{
    const QDate date = dateAt(QPoint(column, row));
    return date.isValid() ? date.day() : 0;
}

QPoint DaysLayout::cellOfDate(const QDate& date) const
{
    const auto index = m_mapper->indexOf(date);
    if (!index)
        return {-1, -1};
    return {*index % 7, *index / 7};
}

std::array<int, 7> DaysLayout::dayNumbersOfWeek(int row) const
{
    std::array<int, 7> numbers{};
    if (row < 0 || row >= rowCount())
        return numbers;
    // One run of consecutive numbers that restarts at 1 where a month ends (at most once in
    // a week).
    const QDate first = m_mapper->firstDate().addDays(row * 7);
    int day = first.day();
    const int monthLength = first.daysInMonth();
    for (int& number : numbers) {
        number = day;
        day = day == monthLength ? 1 : day + 1;
    }
    return numbers;
}

QDate DaysLayout::lastDayOfMonth() const
{
    const QDate first = firstOfMonth(month(), year());
    return first.isValid() ? first.addDays(first.daysInMonth() - 1) : QDate();
}

int DaysLayout::firstDayIndex() const
{
    return m_mapper->indexOf(firstOfMonth(month(), year())).value_or(0);
}

int DaysLayout::lastDayIndex() const
{
    return m_mapper->indexOf(lastDayOfMonth()).value_or(0);
}

int DaysLayout::lastDayRow() const
{
    return lastDayIndex() / 7;
}

int DaysLayout::lastDayColumn() const
{
    return lastDayIndex() % 7;
}

void DaysLayout::updateMapper()
{
    m_mapper->showPeriodOf(firstOfMonth(month(), year()));
    emit layoutChanged();
}

} // namespace Scheduling::Calendar
