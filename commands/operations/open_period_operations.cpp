#include "commands/operations/open_period_operations.h"

#include "operations/schedule_builder_access.h"
#include "operations/schedule_event_removal.h"

#include "model/complex_schedule_tag.h"
#include "model/opening_times_tag_set.h"

#include "zelkor_core/assertions.h"

#include "archive/archive_exception.h"
#include "archive/object_access.h"

namespace TovikOperations {

namespace {

constexpr int openPeriodDatabase = 0;
// The set's tag that is active during its periods.
constexpr std::uint32_t openTagIndex = 1;

// The writable set; a missing one (or a set of another kind) is the database's error.
Archive::ObjectPtr<OpeningTimesTagSet> editOpeningTimes(std::uint32_t tagSetId)
{
    auto tagSet = Archive::ObjectPtr<OpeningTimesTagSet>::edit(tagSetId, openPeriodDatabase);
    if (!tagSet)
        throw Archive::archive_exception(Archive::ErrorCode::ObjectNotPresent, tagSetId,
                                         getArrayIdForType<OpeningTimesTagSet>());
    return tagSet;
}

// Changes the period with the event id, then lets the schedule builder follow.
template <class Change>
void changeOpenPeriod(std::uint32_t eventId, std::uint32_t tagSetId, const Change& change)
{
    {
        const auto tagSet = editOpeningTimes(tagSetId);
        OpenPeriod* pOpenPeriod = tagSet->findEntry(eventId);
        ZELKOR_ASSERT(pOpenPeriod);
        change(*pOpenPeriod);
    }
    ScheduleBuilderAccess::buildInstalled(tagSetId, openPeriodDatabase);
}

} // namespace

void addOpenPeriod(const OpenPeriodTimes& period, std::uint32_t tagSetId)
{
    editOpeningTimes(tagSetId)->addOpenPeriod(period.startDay, period.startTime, period.endDay,
                                              period.endTime);
}

void deleteOpenPeriod(std::uint32_t eventId, std::uint32_t tagSetId)
{
    const auto tagSet = editOpeningTimes(tagSetId);
    tagSet->removeOpenPeriod(eventId);
    PendaxOperations::deleteScheduleEvent(eventId);
    const auto openTag = Archive::ObjectPtr<ComplexScheduleTag>::edit(tagSet->tagAt(openTagIndex),
                                                                      openPeriodDatabase);
    if (openTag)
        openTag->removeScheduledEvent(eventId);
}

void setOpenPeriodStart(std::uint32_t eventId, std::uint8_t day, const QTime& time,
                        std::uint32_t tagSetId)
{
    changeOpenPeriod(eventId, tagSetId, [&](OpenPeriod& period) {
        period.startDay = day;
        period.startTime = time;
    });
}

void setOpenPeriodEnd(std::uint32_t eventId, std::uint8_t day, const QTime& time,
                      std::uint32_t tagSetId)
{
    changeOpenPeriod(eventId, tagSetId, [&](OpenPeriod& period) {
        period.endDay = day;
        period.endTime = time;
    });
}

void moveOpenPeriod(std::uint32_t eventId, std::uint8_t day, const QTime& time,
                    std::uint32_t tagSetId)
{
    changeOpenPeriod(eventId, tagSetId, [&](OpenPeriod& period) { period.moveTo(day, time); });
}

} // namespace TovikOperations
