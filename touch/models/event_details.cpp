#include "touch/models/event_details.h"

namespace Touch {

EventDetails::EventDetails(QObject* parent)
    : QObject(parent), m_extent(&nullExtent()), m_seriesDetails(&emptySeriesDetails())
{
}

const Scheduling::Extent& EventDetails::nullExtent()
{
    static const Scheduling::Extent none;
    return none;
}

const EventSeriesDetails& EventDetails::emptySeriesDetails()
{
    static const EventSeriesDetails none;
    return none;
}

void EventDetails::resetFields()
{
    m_eventId = -1;
    m_extent = &nullExtent();
    m_seriesDetails = &emptySeriesDetails();
    m_date = QDate();
}

void EventDetails::clear()
{
    const bool hadEventExtent = m_valid && m_eventId != -1 && hasExtent();
    resetFields();
    if (hadEventExtent)
        emit validityChanged(false);
}

void EventDetails::setValid(bool valid)
{
    if (valid == m_valid)
        return;
    m_valid = valid;
    emit validityChanged(valid);
}

void EventDetails::setExtent(const Scheduling::Extent* extent)
{
    if (!extent)
        extent = &nullExtent();
    if (extent == m_extent)
        return;
    m_extent = extent;
    emit detailsChanged();
}

void EventDetails::setSeriesDetails(const EventSeriesDetails* details)
{
    if (!details)
        details = &emptySeriesDetails();
    if (details == m_seriesDetails)
        return;
    m_seriesDetails = details;
    emit detailsChanged();
}

bool EventDetails::isEmpty() const
{
    return m_eventId == -1 && !hasExtent() && !hasSeriesDetails();
}

bool EventDetails::isOccurrence() const
{
    if (isEmpty())
        return false;
    return m_date.isValid();
}

} // namespace Touch
