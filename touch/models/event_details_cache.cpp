#include "touch/models/event_details_cache.h"

#include "touch/models/event_details.h"

#include <algorithm>

namespace Touch {

EventDetailsCache::EventDetailsCache() : m_current(std::make_shared<EventDetails>()) {}

EventDetailsCache::~EventDetailsCache()
{
    // Whoever still holds the details must not reach into dropped entries.
    m_current->clear();
}

void EventDetailsCache::setCapacities(unsigned series, unsigned instances)
{
    setSeriesCapacity(series);
    setInstanceCapacity(instances);
}

void EventDetailsCache::setSeriesCapacity(unsigned capacity)
{
    m_seriesCapacity = std::max(capacity, 1u);
    if (m_series.size() > m_seriesCapacity)
        dropOldest(m_series, m_series.size() - m_seriesCapacity);
}

void EventDetailsCache::setInstanceCapacity(unsigned capacity)
{
    m_instanceCapacity = std::max(capacity, 1u);
    if (m_instances.size() > m_instanceCapacity)
        dropOldest(m_instances, m_instances.size() - m_instanceCapacity);
}

bool EventDetailsCache::isShown(const EventSeriesDetails& entry) const
{
    return m_current->seriesDetails() == &entry;
}

bool EventDetailsCache::isShown(const EventInstanceDetails& entry) const
{
    return m_current->extent() == &entry.extent;
}

template <class C> void EventDetailsCache::dropOldest(C& entries, std::size_t count)
{
    for (auto it = entries.begin(); it != entries.end() && count > 0;) {
        if (isShown(*it)) {
            ++it;
            continue;
        }
        it = entries.erase(it);
        --count;
    }
}

const EventSeriesDetails* EventDetailsCache::findSeries(std::int32_t eventId) const
{
    const auto& byEvent = m_series.get<ByEvent>();
    const auto found = byEvent.find(eventId);
    return found == byEvent.end() ? nullptr : &*found;
}

auto EventDetailsCache::findInstance(std::int32_t eventId, const QDate& startDate) const
    -> InstanceIterator
{
    const auto& byEvent = m_instances.get<ByEvent>();
    const auto range = byEvent.equal_range(eventId);
    const auto found = std::find_if(range.first, range.second, [&](const EventInstanceDetails& e) {
        return e.extent.getStartDate() == startDate;
    });
    return found == range.second ? byEvent.end() : found;
}

void EventDetailsCache::storeSeries(const EventSeriesDetails& details)
{
    if (details.eventId == -1 || details.series.extent().isNull() ||
        !details.series.recurrencePattern().isValid())
        return;
    auto& byEvent = m_series.get<ByEvent>();
    const auto known = byEvent.find(details.eventId);
    if (known != byEvent.end()) {
        // The node stays where it is, so the details keep pointing at it.
        byEvent.replace(known, details);
        if (isShown(*known))
            emit m_current->detailsChanged();
        return;
    }
    if (m_series.size() >= m_seriesCapacity)
        dropOldest(m_series, m_series.size() - m_seriesCapacity + 1);
    m_series.push_back(details);
}

void EventDetailsCache::storeInstance(const EventInstanceDetails& details)
{
    if (details.eventId == -1 || details.extent.isNull())
        return;
    auto& byEvent = m_instances.get<ByEvent>();
    const auto known = findInstance(details.eventId, details.extent.getStartDate());
    if (known != byEvent.end()) {
        byEvent.replace(known, details);
        if (isShown(*known)) {
            m_current->m_date = known->seriesDate;
            emit m_current->detailsChanged();
        }
        return;
    }
    if (m_instances.size() >= m_instanceCapacity)
        dropOldest(m_instances, m_instances.size() - m_instanceCapacity + 1);
    m_instances.push_back(details);
}

std::shared_ptr<EventDetails> EventDetailsCache::lookup(std::int32_t eventId, const QDate& date)
{
    EventDetails& current = *m_current;
    if (current.isOccurrence() && current.eventId() == eventId &&
        current.extent()->getStartDate() == date)
        return m_current;
    const auto found = findInstance(eventId, date);
    if (found == m_instances.get<ByEvent>().end()) {
        current.clear();
        return m_current;
    }
    current.m_eventId = eventId;
    current.setExtent(&found->extent);
    current.m_date = found->seriesDate;
    current.setSeriesDetails(findSeries(eventId));
    return m_current;
}

std::shared_ptr<EventDetails> EventDetailsCache::lookupSeries(std::int32_t eventId)
{
    EventDetails& current = *m_current;
    if (!current.isOccurrence() && !current.isEmpty() && current.eventId() == eventId)
        return m_current;
    const EventSeriesDetails* found = findSeries(eventId);
    if (!found) {
        current.clear();
        return m_current;
    }
    current.m_eventId = eventId;
    current.setExtent(&found->series.extent());
    current.setSeriesDetails(found);
    current.m_date = QDate();
    return m_current;
}

void EventDetailsCache::clear()
{
    m_current->clear();
    m_series.clear();
    m_instances.clear();
}

} // namespace Touch
