#include "scheduling/views/date_selection.h"

#include <utility>

namespace Scheduling::Calendar {

DateSelection::DateSelection(QObject* parent) : QObject(parent)
{
    setTodaySource(nullptr);
    selectToday();
}

void DateSelection::setSelectedDate(const QDate& date)
{
    if (m_selectionMode != 1 || date == m_selectedDate)
        return;
    m_selectedDate = date;
    emit selectedDateChanged();
}

void DateSelection::selectToday()
{
    setSelectedDate(today());
}

void DateSelection::setSelectionMode(int mode)
{
    if (mode == m_selectionMode)
        return;
    m_selectionMode = mode;
    if (mode == 0)
        clearSelection();
}

void DateSelection::clearSelection()
{
    const bool hadDate = m_selectedDate.isValid();
    m_selectedDate = QDate();
    if (hadDate)
        emit selectedDateChanged();
}

void DateSelection::setTodaySource(TodaySource source)
{
    m_today = source ? std::move(source) : TodaySource([] { return QDate::currentDate(); });
}

} // namespace Scheduling::Calendar
