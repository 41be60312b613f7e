// The schedule side of a touch station's channel to the controller (or its simulation): range
// requests for occurrences, requests for one event's details, and the five edits. Each
// operation answers whether the channel took it; the answers arrive through scheduleSignals().
// Holders keep it as a shared pointer.
#pragma once

#include "touch/base/schedule_comms_signals.h"
#include "touch/base/schedule_records.h"
#include "touch/base/time_since_epoch.h"

#include <QDate>

#include <cstdint>

namespace Touch {

class ScheduleCommsInterface
{
public:
    ScheduleCommsInterface();
    virtual ~ScheduleCommsInterface();
    ScheduleCommsInterface(const ScheduleCommsInterface&) = delete;
    ScheduleCommsInterface& operator=(const ScheduleCommsInterface&) = delete;

    // Answered by eventInstanceDataReceived batches and one finishedReceivingEventData.
    virtual bool requestEventInstances(TimeSinceEpoch rangeStart, TimeSinceEpoch rangeEnd) = 0;
    // Answered by eventSeriesDetailsReceived and, for a date with an occurrence,
    // eventInstanceDetailsReceived; or by invalidEventRequested.
    virtual bool requestEventDetails(std::int32_t eventId, const QDate& date) = 0;
    // Answered by eventInstanceDetailsReceived or invalidEventRequested.
    virtual bool requestInstanceDetails(std::int32_t eventId, const QDate& date) = 0;
    virtual bool addEvent(const NewEventRecord& record) = 0;
    virtual bool deleteEventSeries(std::int32_t eventId) = 0;
    virtual bool deleteEventInstance(std::int32_t eventId, const QDate& seriesDate) = 0;
    virtual bool updateEventSeries(const SeriesChangeRecord& record) = 0;
    virtual bool updateEventInstance(const InstanceChangeRecord& record) = 0;

    // Never null; lives as long as the interface.
    ScheduleCommsSignals* scheduleSignals() { return &m_signals; }

private:
    ScheduleCommsSignals m_signals;
};

} // namespace Touch
