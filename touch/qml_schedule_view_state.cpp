#include "touch/qml_schedule_view_state.h"

#include "touch/models/schedule_view_state.h"
#include "touch/qml_dates.h"

namespace Touch {
namespace V1 {

QmlScheduleViewState::QmlScheduleViewState(ScheduleViewState* state, QObject* parent)
    : QObject(parent), m_state(state)
{
    connect(m_state, &ScheduleViewState::selectedDateChanged, this,
            [this](QDate date) { emit selectedDateChanged(dateToQml(date)); });
    connect(m_state, &ScheduleViewState::eventFiltersChanged, this,
            &QmlScheduleViewState::eventFiltersChanged);
    connect(m_state, &ScheduleViewState::instanceSelectionChanged, this,
            [this] { emit instanceSelectionChanged(); });
    // The range's two ends notify separately, so bindings to either follow every change.
    connect(m_state, &ScheduleViewState::viewDateRangeChanged, this,
            [this](QDate start, QDate end) {
                emit scheduleStartChanged(dateToQml(start));
                emit scheduleEndChanged(dateToQml(end));
            });
}

QDateTime QmlScheduleViewState::selectedDate() const
{
    return dateToQml(m_state->selectedDate());
}

void QmlScheduleViewState::setSelectedDate(const QDateTime& date)
{
    m_state->setSelectedDate(dateFromQml(date));
}

QDateTime QmlScheduleViewState::scheduleStart() const
{
    return dateToQml(m_state->viewStart());
}

QDateTime QmlScheduleViewState::scheduleEnd() const
{
    return dateToQml(m_state->viewEnd());
}

QVariant QmlScheduleViewState::visibleSpaces() const
{
    return QVariant::fromValue(m_state->visibleSpaces());
}

QVariant QmlScheduleViewState::visibleTagSets() const
{
    return QVariant::fromValue(m_state->visibleTagSets());
}

void QmlScheduleViewState::expandDateRangeForward()
{
    m_state->expandDateRange(ScheduleViewState::Forward);
}

void QmlScheduleViewState::expandDateRangeBackward()
{
    m_state->expandDateRange(ScheduleViewState::Backward);
}

void QmlScheduleViewState::setEventsForSpaceVisible(uint spaceId, bool visible)
{
    m_state->setEventsForSpaceVisible(spaceId, visible);
}

void QmlScheduleViewState::setEventsForTagSetVisible(uint tagSetId, bool visible)
{
    m_state->setEventsForTagSetVisible(tagSetId, visible);
}

void QmlScheduleViewState::selectInstance(int eventId, const QDateTime& date)
{
    m_state->selectInstance(EventId(eventId), dateFromQml(date));
}

void QmlScheduleViewState::clearSelection()
{
    m_state->clearSelection();
}

} // namespace V1
} // namespace Touch
