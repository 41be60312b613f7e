// The occurrences a touch station received from the controller: a range request goes out
// through the schedule channel, the batches that answer it are collected, and the end marker
// announces the range. A batch or end marker while nothing is pending is dropped. The schedule
// view coordinator creates it, hands it the channel and clears it.
#pragma once

#include "touch/models/abstract_event_instance_data_cache.h"

#include <memory>

namespace Touch {

class ScheduleCommsInterface;

class EventInstanceDataCache : public AbstractEventInstanceDataCache
{
    Q_OBJECT

public:
    explicit EventInstanceDataCache(QObject* parent = nullptr);
    ~EventInstanceDataCache() override;

    void setCommsInterface(std::shared_ptr<ScheduleCommsInterface> comms);

    // 2 for an empty range; without a channel 3 and nothing pending; otherwise the range is
    // pending and the answer is 1 or 3 as the channel took the request.
    int requestInstances(TimeSinceEpoch start, TimeSinceEpoch end) override;
    Range instancesBetween(TimeSinceEpoch start, TimeSinceEpoch end) const override;
    void clear() override;
    void dropBefore(TimeSinceEpoch time) override;
    void dropAfter(TimeSinceEpoch time) override;
    TimeSinceEpoch earliestStart() const override;

    bool isPending() const { return m_pendingStart != m_pendingEnd; }
    std::size_t size() const { return m_instances.size(); }

private:
    void onBatch(const EventInstanceDataContainer& batch);
    void onFinished();

    TimeSinceEpoch m_pendingStart;
    TimeSinceEpoch m_pendingEnd;
    std::shared_ptr<ScheduleCommsInterface> m_comms;
    EventInstanceSet m_instances;
};

} // namespace Touch
