// A schedule model over the scheduled events of one typed array of the project archive: for a
// date range it expands every event it accepts into instances (only the occurrence dates that
// can reach the range), gives automatically ended instances their real length, and keeps a
// loaded range current when its owner forwards the array's changes. Subclasses add the
// application's rules through the protected hooks.
//
// The model reads committed events only when a range is set or a change is forwarded; it does
// not watch the archive or the clock. One thread uses it.
#pragma once

#include "scheduling/abstract_model.h"

#include "archive/array_change.h"
#include "archive/const_object_ptr.h"

#include <QDate>
#include <QDateTime>
#include <QList>

#include <cstdint>
#include <limits>
#include <optional>

namespace Scheduling {

class AstronomicalTimeSource;
class Event;

class ArchiveModel : public AbstractModel
{
    Q_OBJECT

public:
    // What autoEndDuration answers when nothing limits an instance.
    static constexpr std::int64_t noLimit = std::numeric_limits<std::int64_t>::max();
    // The length such an instance is given: 730,000 days.
    static constexpr std::int64_t noLimitSeconds = 63072000000;

    // The calculator resolves sun-event times; without one the model stays empty.
    ArchiveModel(Archive::ArrayId arrayId, AstronomicalTimeSource* calculator,
                 QObject* parent = nullptr);
    ~ArchiveModel() override;

    Archive::ArrayId arrayId() const { return m_arrayId; }

    // Keeps a loaded range current: instances of added events are made, those of removed
    // events dropped, those of events whose timing changed made again. Nothing without a range.
    void onArrayChanged(const Archive::ArrayChange<Event>& change);

protected:
    void loadRange(const QDate& first, const QDate& last) override;

    // Whether the event gives instances at all.
    virtual bool acceptsEvent(const Event& event);
    virtual EventInstance makeInstance(const QDateTime& start, std::int64_t duration,
                                       const Event& event, const QDate& seriesDate);
    // The length of an automatically ended instance; noLimit for none, 0 or less drops it.
    virtual std::int64_t autoEndDuration(const EventInstance& instance);
    virtual bool hasAutoEnd(const EventInstance& instance);
    // Series dates outside the expansion window that may still reach it.
    virtual std::optional<QList<QDate>> extraOccurrenceDates(const Event& event, const QDate& date);
    // For an event whose timing stayed: whether the scheduled objects changed.
    virtual bool targetChanged(const Event& oldEvent, const Event& newEvent);
    virtual void afterChanges();
    virtual void afterLoad();
    // Whether each event's last occurrence before the range comes in too, and what still runs at
    // the range's start stays: an automatically ended one and the default tag that fills the gap
    // after it (the night that began the evening before shows on a calendar's first day). Off by
    // default; a model with it on keeps no instance that ends at or before its range's start, and
    // makes the whole range again on a change of the instances.
    virtual bool reachesBeforeRange() const { return false; }

    // The committed event of the model's array; null when there is none.
    Archive::ConstObjectPtr<Event> findEvent(std::int32_t eventId) const;
    AstronomicalTimeSource* calculator() const { return m_calculator; }

private:
    // The instances of one event for the dates first to last; true when any was added.
    bool addEventInstances(const Event& event, const QDate& first, const QDate& last);
    // Gives every automatically ended instance its length, dropping those left without one.
    void trimAutoEnds();
    // The latest series date before `before` of the event, looked for up to a little more than
    // a year back; null when there is none.
    QDate lastDateBefore(const Event& event, const QDate& before);
    // Drops the instances that end at or before the range's start.
    void dropEndedBeforeRange();

    bool m_includeSeriesStart = false;
    Archive::ArrayId m_arrayId;
    AstronomicalTimeSource* m_calculator;
};

} // namespace Scheduling
