#include "scheduling/event/recurrence_end.h"

#include <QCoreApplication>

namespace Scheduling {

QString recurrenceEndTypeName(RecurrenceEndType type)
{
    switch (type) {
    case RecurrenceEndType::Date:
        return QCoreApplication::translate("Scheduling", "Date");
    case RecurrenceEndType::Count:
        return QCoreApplication::translate("Scheduling", "Number of times");
    case RecurrenceEndType::Forever:
        return QCoreApplication::translate("Scheduling", "Recur forever");
    }
    return {};
}

void RecurrenceEnd::setType(RecurrenceEndType type)
{
    if (type == m_type)
        return;
    m_type = type;
    clearValue();
}

void RecurrenceEnd::clearValue()
{
    m_date = QDate();
    m_count = -1;
}

QDate RecurrenceEnd::getEndDate() const
{
    return m_type == RecurrenceEndType::Date ? m_date : QDate();
}

void RecurrenceEnd::setEndDate(const QDate& date)
{
    m_type = RecurrenceEndType::Date;
    m_date = date;
}

std::int32_t RecurrenceEnd::getCount() const
{
    return m_type == RecurrenceEndType::Count ? m_count : -1;
}

void RecurrenceEnd::setCount(std::int32_t count)
{
    m_type = RecurrenceEndType::Count;
    m_count = count;
}

bool RecurrenceEnd::isValid() const
{
    switch (m_type) {
    case RecurrenceEndType::Date:
        return m_date.isValid();
    case RecurrenceEndType::Count:
        return m_count != 0 && m_count != -1;
    case RecurrenceEndType::Forever:
        return true;
    }
    return false;
}

bool RecurrenceEnd::operator==(const RecurrenceEnd& other) const
{
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case RecurrenceEndType::Date:
        return m_date == other.m_date;
    case RecurrenceEndType::Count:
        return m_count == other.m_count;
    default:
        return true;
    }
}

} // namespace Scheduling
