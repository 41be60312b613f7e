#include "touch/models/event_instance_data_cache.h"

#include "touch/base/schedule_comms_interface.h"

namespace Touch {

EventInstanceDataCache::EventInstanceDataCache(QObject* parent)
    : AbstractEventInstanceDataCache(parent)
{
}

EventInstanceDataCache::~EventInstanceDataCache() = default;

void EventInstanceDataCache::setCommsInterface(std::shared_ptr<ScheduleCommsInterface> comms)
{
    if (m_comms)
        m_comms->scheduleSignals()->disconnect(this);
    m_comms = std::move(comms);
    if (!m_comms)
        return;
    ScheduleCommsSignals* source = m_comms->scheduleSignals();
    connect(source, &ScheduleCommsSignals::eventInstanceDataReceived, this,
            &EventInstanceDataCache::onBatch);
    connect(source, &ScheduleCommsSignals::finishedReceivingEventData, this,
            &EventInstanceDataCache::onFinished);
}

int EventInstanceDataCache::requestInstances(TimeSinceEpoch start, TimeSinceEpoch end)
{
    if (!(start < end))
        return EmptyRange;
    if (!m_comms)
        return Refused;
    m_pendingStart = start;
    m_pendingEnd = end;
    return m_comms->requestEventInstances(start, end) ? Requested : Refused;
}

AbstractEventInstanceDataCache::Range
EventInstanceDataCache::instancesBetween(TimeSinceEpoch start, TimeSinceEpoch end) const
{
    if (end < start)
        return {m_instances.end(), m_instances.end()};
    return {m_instances.lower_bound(start), m_instances.upper_bound(end)};
}

void EventInstanceDataCache::clear()
{
    m_instances.clear();
    m_pendingStart = m_pendingEnd = TimeSinceEpoch();
}

void EventInstanceDataCache::dropBefore(TimeSinceEpoch time)
{
    m_instances.erase(m_instances.begin(), m_instances.lower_bound(time));
}

void EventInstanceDataCache::dropAfter(TimeSinceEpoch time)
{
    m_instances.erase(m_instances.upper_bound(time), m_instances.end());
}

TimeSinceEpoch EventInstanceDataCache::earliestStart() const
{
    return m_instances.empty() ? TimeSinceEpoch::max() : m_instances.begin()->start;
}

void EventInstanceDataCache::onBatch(const EventInstanceDataContainer& batch)
{
    if (!isPending())
        return;
    // Batches arrive in start order mostly, so the end is the usual place of the next one.
    for (const EventInstanceData& instance : batch)
        m_instances.insert(m_instances.end(), instance);
}

void EventInstanceDataCache::onFinished()
{
    if (!isPending())
        return;
    const TimeSinceEpoch start = m_pendingStart;
    const TimeSinceEpoch end = m_pendingEnd;
    m_pendingStart = m_pendingEnd = TimeSinceEpoch();
    emit instanceDataReady(start, end);
}

} // namespace Touch
