#include "touch/models/event_instance_model.h"

#include "touch/models/abstract_event_instance_data_cache.h"
#include "touch/models/event_display_data_cache.h"
#include "touch/models/schedule_view_state.h"

#include "zelkor_core/assertions.h"

#include <algorithm>
#include <utility>

namespace Touch {

namespace {

QDateTime utcMidnight(const QDate& date)
{
    return QDateTime(date, QTime(0, 0), Qt::UTC);
}

} // namespace

EventInstanceModel::EventInstanceModel(std::shared_ptr<AbstractEventInstanceDataCache> rawData,
                                       std::shared_ptr<ScheduleViewState> viewState,
                                       const EventDisplayDataCache* displayData, QObject* parent)
    : Scheduling::AbstractModel(parent), m_displayData(displayData)
{
    ZELKOR_ASSERT(rawData);
    m_rawData = std::move(rawData);
    ZELKOR_ASSERT(viewState);
    m_viewState = std::move(viewState);
    connect(m_rawData.get(), &AbstractEventInstanceDataCache::instanceDataReady, this,
            &EventInstanceModel::onInstanceDataReady);
    connect(m_viewState.get(), &ScheduleViewState::viewDateRangeChanged, this,
            [this](const QDate& start, const QDate& end) { setDateRange(start, end); });
    connect(m_viewState.get(), &ScheduleViewState::eventFiltersChanged, this,
            [this] { refresh(); });
}

EventInstanceModel::~EventInstanceModel() = default;

void EventInstanceModel::loadRange(const QDate& first, const QDate& end)
{
    m_rawData->requestInstances(TimeSinceEpoch::fromDateTime(utcMidnight(first)),
                                TimeSinceEpoch::fromDateTime(utcMidnight(end)));
}

bool EventInstanceModel::isEventVisible(std::uint32_t eventId) const
{
    if (!m_displayData)
        return false;
    const EventDisplayDataCache::Target target = m_displayData->target(eventId);
    const auto container = std::uint32_t(target.containerId);
    switch (target.kind) {
    case EventDisplayDataCache::sceneEvent:
        return m_viewState->isSpaceVisible(container);
    case EventDisplayDataCache::tagEvent:
        return m_viewState->isTagSetVisible(container);
    default:
        return false;
    }
}

bool EventInstanceModel::overlapsRange(const EventInstanceData& record) const
{
    const auto range = getDateTimeRange();
    const QDateTime start = record.start.toDateTime();
    const QDateTime end = start.addSecs(record.duration);
    return range.first < end && start < range.second;
}

bool EventInstanceModel::isValidRecord(const EventInstanceData& record)
{
    return record.duration > 0 && record.eventId != -1;
}

Scheduling::EventInstance EventInstanceModel::makeInstance(const EventInstanceData& record)
{
    return Scheduling::EventInstance(record.start.toDateTime(), record.duration, record.eventId,
                                     QDate());
}

void EventInstanceModel::onInstanceDataReady(TimeSinceEpoch from, TimeSinceEpoch to)
{
    const auto range = getDateTimeRange();
    if (!isRangeValid())
        return;
    const QDateTime start = std::max(from.toDateTime(), range.first);
    const QDateTime end = std::min(to.toDateTime(), range.second);
    if (!(start < end))
        return;
    const auto records =
        m_rawData->instancesBetween(m_rawData->earliestStart(), TimeSinceEpoch::fromDateTime(end));
    for (auto it = records.first; it != records.second; ++it) {
        if (!isValidRecord(*it) || !overlapsRange(*it))
            continue;
        if (!isEventVisible(std::uint32_t(it->eventId)))
            continue;
        insertInstance(makeInstance(*it));
    }
    emit scheduleChanged();
}

} // namespace Touch
