// The open periods of an opening-times tag set (typed array 46, kind 4): added, deleted,
// re-timed and moved. Each period is carried out by one weekly scheduling event, which the
// schedule builder keeps in step with the period's times. The open-period undo commands and
// the configure-tags helper call these inside their open edit transaction on the project;
// database errors pass through as Archive::archive_exception. A period is named by the id of
// its event.
#pragma once

#include "model/open_period_times.h"

#include <QTime>

#include <cstdint>

namespace TovikOperations {

// Appends the period without an event (its id -1); the caller then builds the set's events.
void addOpenPeriod(const OpenPeriodTimes& period, std::uint32_t tagSetId);
// Removes the period with the event id (none: the periods stay as they are), that scheduling
// event with its usage record, and the id from the event list of the set's open tag.
void deleteOpenPeriod(std::uint32_t eventId, std::uint32_t tagSetId);

// These three need a period with the event id in the set (an internal error otherwise) and
// then let the schedule builder rewrite its event.
void setOpenPeriodStart(std::uint32_t eventId, std::uint8_t day, const QTime& time,
                        std::uint32_t tagSetId);
void setOpenPeriodEnd(std::uint32_t eventId, std::uint8_t day, const QTime& time,
                      std::uint32_t tagSetId);
// Starts the period at the day and time, keeping its length.
void moveOpenPeriod(std::uint32_t eventId, std::uint8_t day, const QTime& time,
                    std::uint32_t tagSetId);

} // namespace TovikOperations
