// The base of the models that hold the resolved occurrences of a set of scheduled events for a
// date-time range: the range and the instance cache. Subclasses decide which events exist and
// how they become instances (loadRange); the schedule playback and the calendar views read the
// cache. The cache keeps each instance once, ordered by start, duration and event id, and
// indexed by event id for per-event lookup and removal.
//
// A model belongs to one thread; there is no locking.
#pragma once

#include "scheduling/event/event_instance.h"

#include <QDate>
#include <QDateTime>
#include <QObject>

#include <boost/multi_index/identity.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/tag.hpp>
#include <boost/multi_index_container.hpp>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Scheduling {

class AbstractModel : public QObject
{
    Q_OBJECT

public:
    struct ByStart
    {
    };
    struct ByEvent
    {
    };
    using Instances = boost::multi_index_container<
        EventInstance,
        boost::multi_index::indexed_by<
            boost::multi_index::ordered_unique<boost::multi_index::tag<ByStart>,
                                               boost::multi_index::identity<EventInstance>>,
            boost::multi_index::ordered_non_unique<
                boost::multi_index::tag<ByEvent>,
                boost::multi_index::member<EventInstance, std::int32_t, &EventInstance::eventId>>>>;

    explicit AbstractModel(QObject* parent = nullptr);
    ~AbstractModel() override;

    // The days from first to last: from 00:00 of first to 00:00 of the day after last, both
    // with the UTC time spec; then refreshes.
    void setDateRange(const QDate& first, const QDate& last);
    // Stores both ends unchanged, then refreshes.
    void setDateTimeRange(const QDateTime& from, const QDateTime& to);
    std::pair<QDateTime, QDateTime> getDateTimeRange() const { return {m_rangeFrom, m_rangeTo}; }
    // Both ends valid and the end not before the start.
    bool isRangeValid() const;
    // Empties the cache and, for a valid range, loads the dates of its two ends.
    void refresh();
    // Empties the cache and nulls the range; no reload.
    void reset();

    // In start order through instances(); by event id through instances().get<ByEvent>().
    const Instances& instances() const { return m_instances; }
    std::size_t instanceCount() const { return m_instances.size(); }
    // False when an instance with the same start, duration and event id is cached.
    bool insertInstance(const EventInstance& instance);
    // All instances of the event; true when any was removed.
    bool removeEventInstances(std::int32_t eventId);
    bool hasInstances(std::int32_t eventId) const;
    // The first instance of the event (by event id, in insertion order) whose start falls on
    // date; true when one was removed.
    bool removeInstance(std::int32_t eventId, const QDate& date);
    // The first instance of the event whose start equals start; true when one was removed.
    bool removeInstanceAt(std::int32_t eventId, const QDateTime& start);
    // Re-files the cached instance with the new duration; it is dropped when it then equals
    // another cached instance. Nothing when the instance is not cached.
    void setInstanceDuration(const EventInstance& instance, std::int64_t seconds);

    // The earliest cached instance of the event starting on date; null when there is none or
    // when date lies outside the range's first to last date, whatever is cached.
    const EventInstance* findInstance(std::int32_t eventId, const QDate& date) const;
    // The cached instances of the event in start order; valid until the cache changes.
    std::vector<const EventInstance*> instancesOfEvent(std::int32_t eventId) const;

signals:
    void scheduleChanged();
    void scheduleObjectsChanged();

protected:
    // Inserts the instances of the range's first to last date.
    virtual void loadRange(const QDate& first, const QDate& last) = 0;

private:
    QDateTime m_rangeFrom;
    QDateTime m_rangeTo;
    Instances m_instances;
};

} // namespace Scheduling
