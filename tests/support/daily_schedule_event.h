// Makes a scheduled event in the open edit transaction, entered under its owner as activation
// does: the target, a start and a length, daily for days days when days > 1, and the occurrence of
// one series date moved by two hours when edited is valid. Shared by the schedule view tests and
// the screenshot program's fixture schedule.
#pragma once

#include "commands/operations/schedule_operations.h"
#include "operations/schedule_event_removal.h"

#include "scheduling/scheduling_event.h"

#include <QDate>
#include <QDateTime>

#include <cstdint>

inline Archive::ObjectId addDailyScheduleEvent(std::uint32_t targetType, std::uint32_t targetId,
                                               const QDateTime& start, int minutes, int days = 1,
                                               const QDate& edited = QDate())
{
    auto event = TovikOperations::createSchedule();
    event->setTargetType(targetType);
    event->setTargetId(targetId);
    Scheduling::Extent extent;
    extent.setStartDate(start.date());
    extent.setStartTime(start.time());
    extent.setDuration(minutes * 60);
    event->setExtent(extent);
    if (days > 1) {
        Scheduling::RecurrencePattern daily;
        daily.makeDaily(1);
        event->setRecurrencePattern(daily);
        event->recurrenceEnd().setCount(days);
    }
    if (edited.isValid())
        event->modificationFor(edited).setStartTime(start.time().addSecs(2 * 3600));
    PendaxOperations::registerScheduleEvent(*event);
    return event->id;
}
