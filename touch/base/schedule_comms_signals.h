// The answers of a touch station's schedule channel, as signals: occurrence batches and their
// end marker, the description of a series or an occurrence, and a request for an unknown event.
#pragma once

#include "touch/base/schedule_records.h"

#include <QObject>

namespace Touch {

class ScheduleCommsSignals : public QObject
{
    Q_OBJECT

public:
    explicit ScheduleCommsSignals(QObject* parent = nullptr);

signals:
    void eventInstanceDataReceived(Touch::EventInstanceDataContainer instances);
    void finishedReceivingEventData();
    void eventSeriesDetailsReceived(Touch::EventSeriesDetails details);
    void eventInstanceDetailsReceived(Touch::EventInstanceDetails details);
    void invalidEventRequested();
};

} // namespace Touch
