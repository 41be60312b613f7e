#include "touch/models/event_details_model.h"

#include "touch/models/event_details.h"
#include "touch/models/event_display_data_cache.h"

namespace Touch {

EventDetailsModel::EventDetailsModel(const EventDisplayDataCache* displayData, QObject* parent)
    : Scheduling::EventSummaryModel(parent), m_displayData(displayData)
{
}

EventDetailsModel::~EventDetailsModel() = default;

void EventDetailsModel::setDetails(std::shared_ptr<EventDetails> details)
{
    if (details == m_details)
        return;
    if (m_details)
        m_details->disconnect(this);
    m_details = std::move(details);
    if (m_details) {
        connect(m_details.get(), &EventDetails::validityChanged, this,
                [this] { updateValidity(m_details->hasEvent()); });
        connect(m_details.get(), &EventDetails::detailsChanged, this, &EventDetailsModel::refresh);
    }
    updateValidity(m_details && m_details->hasEvent());
}

void EventDetailsModel::clear()
{
    updateValidity(false);
    if (m_details)
        m_details->disconnect(this);
    m_details.reset();
}

void EventDetailsModel::updateValidity(bool valid)
{
    if (valid == m_validDetails)
        return;
    m_validDetails = valid;
    signalAllRows();
    emit validDetailsChanged(valid);
}

void EventDetailsModel::refresh()
{
    // The cache fills emptied details without a validity signal: the details that now hold an
    // event make the model valid again.
    const bool valid = m_details && m_details->hasEvent();
    if (valid != m_validDetails)
        updateValidity(valid);
    else
        signalAllRows();
}

void EventDetailsModel::signalAllRows()
{
    emit dataChanged(index(0), index(rowCount() - 1));
}

QString EventDetailsModel::eventName() const
{
    if (!m_details || !m_displayData)
        return {};
    return m_displayData->displayData(std::uint32_t(m_details->eventId())).name;
}

Scheduling::Extent EventDetailsModel::extent() const
{
    return m_details ? *m_details->extent() : Scheduling::Extent();
}

Scheduling::RecurrencePattern EventDetailsModel::pattern() const
{
    return m_details ? m_details->seriesDetails()->series.recurrencePattern()
                     : Scheduling::RecurrencePattern();
}

Scheduling::RecurrenceEnd EventDetailsModel::end() const
{
    return m_details ? m_details->seriesDetails()->series.recurrenceEnd()
                     : Scheduling::RecurrenceEnd();
}

QString EventDetailsModel::taskText() const
{
    if (!m_details || !m_displayData)
        return EventSummaryModel::taskText(QString(), QString());
    const auto task = m_displayData->taskData(std::uint32_t(m_details->eventId()));
    return EventSummaryModel::taskText(task.targetName, task.containerName);
}

QString EventDetailsModel::autoEndText() const
{
    return EventSummaryModel::tr("Ends automatically");
}

bool EventDetailsModel::isValid() const
{
    return m_validDetails;
}

} // namespace Touch
