// A schedule channel that writes down every request, takes or refuses them as told, and lets
// the test send the controller's answers (batches and end markers) when it likes.
#pragma once

#include "touch/base/schedule_comms_interface.h"

#include <QString>
#include <QStringList>

class RecordingScheduleComms : public Touch::ScheduleCommsInterface
{
public:
    bool requestEventInstances(Touch::TimeSinceEpoch start, Touch::TimeSinceEpoch end) override
    {
        sent << QString("instances %1 %2").arg(start.count()).arg(end.count());
        return accepts;
    }
    bool requestEventDetails(std::int32_t id, const QDate& date) override
    {
        sent << QString("details %1 %2").arg(id).arg(date.toString(Qt::ISODate));
        return accepts;
    }
    bool requestInstanceDetails(std::int32_t id, const QDate& date) override
    {
        sent << QString("instance %1 %2").arg(id).arg(date.toString(Qt::ISODate));
        return accepts;
    }
    bool addEvent(const Touch::NewEventRecord&) override { return record("add"); }
    bool deleteEventSeries(std::int32_t id) override
    {
        return record(QString("delete series %1").arg(id));
    }
    bool deleteEventInstance(std::int32_t id, const QDate& date) override
    {
        return record(QString("delete instance %1 %2").arg(id).arg(date.toString(Qt::ISODate)));
    }
    bool updateEventSeries(const Touch::SeriesChangeRecord& r) override
    {
        return record(QString("update series %1").arg(r.eventId));
    }
    bool updateEventInstance(const Touch::InstanceChangeRecord& r) override
    {
        return record(QString("update instance %1").arg(r.eventId));
    }

    void answer(const Touch::EventInstanceDataContainer& batch)
    {
        emit scheduleSignals()->eventInstanceDataReceived(batch);
    }
    void finish() { emit scheduleSignals()->finishedReceivingEventData(); }

    QStringList sent;
    bool accepts = true;

private:
    bool record(const QString& text)
    {
        sent << text;
        return accepts;
    }
};
