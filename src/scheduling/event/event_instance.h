// One resolved occurrence of a scheduled event, as views and playback receive it. Instances
// order by start, then duration, then event id.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QTime>

#include <cstdint>

namespace Scheduling {

struct EventInstance
{
    EventInstance() = default;
    // The start is kept as wall clock with the UTC time spec; an invalid series date takes the
    // start's date.
    EventInstance(const QDateTime& start, std::int64_t duration, std::int32_t eventId,
                  const QDate& seriesDate);

    QDateTime getEndDateTime() const;
    // How many further calendar days the occurrence touches (an end at 00:00 touches none).
    int getExtraDays() const;

    bool operator<(const EventInstance& other) const;
    bool operator==(const EventInstance& other) const;
    bool operator!=(const EventInstance& other) const { return !(*this == other); }

    std::int32_t eventId = -1;
    QDate seriesDate;
    QDateTime start;
    std::int64_t duration = 0; // seconds
    // False on the fillers a schedule model puts between occurrences; not compared.
    bool scheduled = true;
};

// hour x 60 + minute; -1 for an invalid time.
int minutesOfDay(const QTime& time);

} // namespace Scheduling

Q_DECLARE_METATYPE(Scheduling::EventInstance)
