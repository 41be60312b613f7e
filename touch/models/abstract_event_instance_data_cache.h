// The store of scheduled occurrences that a touch station's schedule page reads: range
// requests, range queries and forgetting outside the shown window. The event instance model is
// its client; instanceDataReady announces a requested range once it has arrived.
#pragma once

#include "touch/base/schedule_records.h"
#include "touch/base/time_since_epoch.h"

#include <QObject>

#include <set>
#include <utility>

namespace Touch {

// Occurrences by start, then by event id; compares with a bare start for range queries.
struct EventInstanceOrder
{
    using is_transparent = void;
    bool operator()(const EventInstanceData& a, const EventInstanceData& b) const
    {
        return a.start != b.start ? a.start < b.start : a.eventId < b.eventId;
    }
    bool operator()(const EventInstanceData& a, TimeSinceEpoch b) const { return a.start < b; }
    bool operator()(TimeSinceEpoch a, const EventInstanceData& b) const { return a < b.start; }
};

using EventInstanceSet = std::set<EventInstanceData, EventInstanceOrder>;

class AbstractEventInstanceDataCache : public QObject
{
    Q_OBJECT

public:
    // Answers of requestInstances.
    enum RequestStatus : int { Requested = 1, EmptyRange = 2, Refused = 3 };
    using Range = std::pair<EventInstanceSet::const_iterator, EventInstanceSet::const_iterator>;

    explicit AbstractEventInstanceDataCache(QObject* parent = nullptr);

    virtual int requestInstances(TimeSinceEpoch start, TimeSinceEpoch end) = 0;
    // The occurrences that start from start to end, both included, in order.
    virtual Range instancesBetween(TimeSinceEpoch start, TimeSinceEpoch end) const = 0;
    virtual void clear() = 0;
    virtual void dropBefore(TimeSinceEpoch time) = 0;
    virtual void dropAfter(TimeSinceEpoch time) = 0;
    // TimeSinceEpoch::max() when empty.
    virtual TimeSinceEpoch earliestStart() const = 0;

signals:
    void instanceDataReady(Touch::TimeSinceEpoch rangeStart, Touch::TimeSinceEpoch rangeEnd);
};

} // namespace Touch
