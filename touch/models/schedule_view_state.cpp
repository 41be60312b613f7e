#include "touch/models/schedule_view_state.h"

#include <algorithm>
#include <utility>

namespace Touch {

ScheduleViewState::ScheduleViewState(QObject* parent, std::function<QDate()> today)
    : QObject(parent),
      m_today(today ? std::move(today) : std::function<QDate()>(&QDate::currentDate))
{
    registerTouchMetaTypes();
    reset();
}

ScheduleViewState::~ScheduleViewState() = default;

void ScheduleViewState::reset()
{
    m_selectedDate = m_today();
    m_visibleSpaces.clear();
    m_visibleTagSets.clear();
    resetViewRange();
    clearSelection();
}

void ScheduleViewState::setSelectedDate(const QDate& date)
{
    if (date == m_selectedDate)
        return;
    m_selectedDate = date;
    resetViewRange();
    emit selectedDateChanged(date);
    notifyViewDateRange();
}

void ScheduleViewState::expandDateRange(int direction)
{
    const QDate start = m_viewStart;
    const QDate end = m_viewEnd;
    if (direction == Forward) {
        m_viewEnd = m_viewEnd.addDays(m_expansionStep);
        clampViewStart();
    } else if (direction == Backward) {
        m_viewStart = m_viewStart.addDays(-m_expansionStep);
        clampViewEnd();
    } else {
        return;
    }
    // A slide of a full-length window moves both ends without changing the length; it is
    // announced too, so that the occurrences of the new days are loaded.
    if (m_viewStart != start || m_viewEnd != end)
        notifyViewDateRange();
}

void ScheduleViewState::setViewLength(int days)
{
    if (days <= 0 || days == m_viewLength)
        return;
    m_viewLength = days;
    m_maximumLength = std::max(m_maximumLength, days);
    resetViewRange();
    notifyViewDateRange();
}

void ScheduleViewState::setMaximumLength(int days)
{
    days = std::max(days, m_viewLength);
    if (days == m_maximumLength)
        return;
    m_maximumLength = days;
    if (clampViewEnd())
        notifyViewDateRange();
}

void ScheduleViewState::resetViewRange()
{
    m_viewStart = m_selectedDate;
    m_viewEnd = m_selectedDate.addDays(m_viewLength);
}

bool ScheduleViewState::clampViewEnd()
{
    if (viewLengthInDays() <= m_maximumLength)
        return false;
    m_viewEnd = m_viewStart.addDays(m_maximumLength);
    return true;
}

bool ScheduleViewState::clampViewStart()
{
    if (viewLengthInDays() <= m_maximumLength)
        return false;
    m_viewStart = m_viewEnd.addDays(-m_maximumLength);
    return true;
}

void ScheduleViewState::notifyViewDateRange()
{
    emit viewDateRangeChanged(m_viewStart, m_viewEnd);
}

void ScheduleViewState::selectInstance(EventId eventId, const QDate& date)
{
    if (eventId == m_selectedEventId && date == m_selectedInstanceDate)
        return;
    m_selectedEventId = eventId;
    m_selectedInstanceDate = date;
    emit instanceSelectionChanged(eventId, date);
}

void ScheduleViewState::clearSelection()
{
    selectInstance(noId, QDate());
}

bool ScheduleViewState::hasSelection() const
{
    return m_selectedEventId != noId && m_selectedInstanceDate.isValid();
}

void ScheduleViewState::resizeFilter(Filter& filter, std::uint32_t highestId)
{
    if (highestId == noId)
        return;
    filter.resize(Filter::size_type(highestId) + 1, false);
}

void ScheduleViewState::showAll(Filter& filter)
{
    if (filter.all())
        return;
    filter.set();
    emit eventFiltersChanged();
}

void ScheduleViewState::hideAll(Filter& filter)
{
    if (filter.none())
        return;
    filter.reset();
    emit eventFiltersChanged();
}

void ScheduleViewState::setVisible(Filter& filter, std::uint32_t id, bool visible)
{
    // Ids beyond the project's highest id name nothing the filter could show.
    if (id >= filter.size() || filter.test(id) == visible)
        return;
    filter.set(id, visible);
    emit eventFiltersChanged();
}

void ScheduleViewState::setManyVisible(Filter& filter, const Filter& ids, bool visible)
{
    Filter copy = ids;
    copy.resize(filter.size(), false);
    if (visible)
        filter |= copy;
    else
        filter &= ~copy;
    emit eventFiltersChanged();
}

void ScheduleViewState::setSpaceFilterSize(SpaceId highestId)
{
    resizeFilter(m_visibleSpaces, highestId);
}

void ScheduleViewState::setTagSetFilterSize(TagSetId highestId)
{
    resizeFilter(m_visibleTagSets, highestId);
}

void ScheduleViewState::showAllSpaces()
{
    showAll(m_visibleSpaces);
}

void ScheduleViewState::showAllTagSets()
{
    showAll(m_visibleTagSets);
}

void ScheduleViewState::hideAllSpaces()
{
    hideAll(m_visibleSpaces);
}

void ScheduleViewState::hideAllTagSets()
{
    hideAll(m_visibleTagSets);
}

bool ScheduleViewState::isSpaceVisible(SpaceId id) const
{
    return id < m_visibleSpaces.size() && m_visibleSpaces.test(id);
}

bool ScheduleViewState::isTagSetVisible(TagSetId id) const
{
    return id < m_visibleTagSets.size() && m_visibleTagSets.test(id);
}

void ScheduleViewState::setEventsForSpaceVisible(SpaceId id, bool visible)
{
    setVisible(m_visibleSpaces, id, visible);
}

void ScheduleViewState::setEventsForTagSetVisible(TagSetId id, bool visible)
{
    setVisible(m_visibleTagSets, id, visible);
}

void ScheduleViewState::setEventsForSpacesVisible(const Filter& ids, bool visible)
{
    setManyVisible(m_visibleSpaces, ids, visible);
}

void ScheduleViewState::setEventsForTagSetsVisible(const Filter& ids, bool visible)
{
    setManyVisible(m_visibleTagSets, ids, visible);
}

} // namespace Touch
