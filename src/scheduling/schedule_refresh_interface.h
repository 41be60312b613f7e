// What a holder of a running schedule may ask of it: move its clock, reload its events, and
// whether it holds instances of an event. The schedule playback implements it; the simulation
// and the calendar hold it without knowing the playback.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdint>
#include <utility>

namespace Scheduling {

class ScheduleRefreshInterface
{
public:
    virtual ~ScheduleRefreshInterface() = default;

    // The schedule clock moves to this date and time of day.
    virtual void refreshTime(const QDate& date, const QTime& time) = 0;
    // The scheduled events changed: reload and replay up to the last time.
    virtual void refreshSchedule() = 0;
    // The loaded range (from, to); null ends when nothing is loaded.
    virtual std::pair<QDateTime, QDateTime> loadedRange() const = 0;
    // An instance of the event whose series date (else its start date) is the date.
    virtual bool hasInstanceOn(std::int32_t eventId, const QDate& date) const = 0;
    virtual bool hasInstances(std::int32_t eventId) const = 0;
    // Whether refreshTime and refreshSchedule take effect.
    virtual bool refreshesTime() const = 0;
    virtual bool refreshesSchedule() const = 0;
};

} // namespace Scheduling
