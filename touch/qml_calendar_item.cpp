#include "touch/qml_calendar_item.h"

#include "touch/models/calendar_item.h"
#include "touch/qml_dates.h"

namespace Touch {
namespace V1 {

QmlCalendarItem::QmlCalendarItem(QObject* parent)
    : QObject(parent), m_calendar(std::make_unique<CalendarItem>())
{
    m_daysModel.setSourceModel(m_calendar->daysModel());
    connect(m_calendar.get(), &CalendarItem::titleTextChanged, this,
            &QmlCalendarItem::titleTextChanged);
    connect(m_calendar.get(), &CalendarItem::layoutChanged, this, &QmlCalendarItem::layoutChanged);
    connect(m_calendar.get(), &CalendarItem::selectedDateChanged, this,
            &QmlCalendarItem::selectedDateChanged);
}

QmlCalendarItem::~QmlCalendarItem()
{
    // The proxy lets go of the calendar's cells before the calendar goes.
    m_daysModel.setSourceModel(nullptr);
}

QString QmlCalendarItem::title() const
{
    return m_calendar->title();
}

int QmlCalendarItem::rows() const
{
    return m_calendar->rows();
}

int QmlCalendarItem::maxRows() const
{
    return CalendarItem::maxRows();
}

int QmlCalendarItem::columns() const
{
    return CalendarItem::columns();
}

QDateTime QmlCalendarItem::selectedDate() const
{
    return dateToQml(m_calendar->selectedDate());
}

void QmlCalendarItem::setSelectedDate(const QDateTime& date)
{
    m_calendar->setSelectedDate(dateFromQml(date));
}

QStringList QmlCalendarItem::dayNames() const
{
    return m_calendar->dayNames();
}

void QmlCalendarItem::showNextMonth()
{
    m_calendar->showNextMonth();
}

void QmlCalendarItem::showPreviousMonth()
{
    m_calendar->showPreviousMonth();
}

} // namespace V1
} // namespace Touch
