// A schedule builder for the tag-set and open-period tests: it hands out event ids as the
// scheduling core's builder does (a new tag event for each timed tag or open period that has
// none, the id written back and, in the project, recorded under the tag) without working out
// any timing, and remembers every build it was asked for. Installed while it lives.
#pragma once

#include "operations/schedule_builder_access.h"

#include "appengine/usage_tracker.h"

#include "model/annual_event_tag.h"
#include "model/auto_scheduled_object.h"
#include "model/complex_schedule_tag.h"
#include "model/opening_times_tag_set.h"
#include "model/tag.h"
#include "model/tag_set.h"

#include "scheduling/scheduling_event.h"

#include "archive/object_access.h"

#include <QDate>

#include <set>
#include <utility>
#include <vector>

namespace OperationsTest {

class ScheduleBuilderDouble : public ScheduleBuilderAccess
{
public:
    ScheduleBuilderDouble() { setInstance(this); }
    ~ScheduleBuilderDouble() override { setInstance(nullptr); }
    ScheduleBuilderDouble(const ScheduleBuilderDouble&) = delete;
    ScheduleBuilderDouble& operator=(const ScheduleBuilderDouble&) = delete;

    void buildTagSet(std::uint32_t tagSetId, int dbId) override
    {
        builds.emplace_back(tagSetId, dbId);
        const auto tagSet = Archive::ConstObjectPtr<TagSet>::findCurrent(tagSetId, dbId);
        if (!tagSet)
            return;
        switch (tagSet->type()) {
        case TagSet::Type::DayNight:
            // One event, from the second tag's time to the first's.
            giveTagAnEvent(tagSet->tagAt(1), dbId);
            break;
        case TagSet::Type::TwentyFourHourRhythm:
        case TagSet::Type::TypeOfDay:
            for (const std::uint32_t tagId : tagSet->tagIds())
                giveTagAnEvent(tagId, dbId);
            break;
        case TagSet::Type::Season:
            buildSeasons(*tagSet, dbId);
            break;
        case TagSet::Type::OpeningTimes:
            buildOpenPeriods(tagSetId, tagSet->tagAt(1), dbId);
            break;
        default:
            break;
        }
    }

    std::vector<std::pair<std::uint32_t, int>> builds;
    std::vector<std::uint32_t> createdEvents;

private:
    std::uint32_t createEvent(std::uint32_t tagId, int dbId)
    {
        auto event = Archive::ObjectPtr<Tovik::SchedulingEvent>::create();
        event->setTargetType(Tovik::SchedulingEvent::tagTarget);
        event->setTargetId(tagId);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<Tovik::SchedulingEvent>(), id, event, dbId);
        createdEvents.push_back(id);
        if (dbId == 0) {
            bitvector tags(800);
            tags.set(tagId);
            UsageTracker::addEventTagUsage(tags, id);
        }
        return id;
    }

    void giveTagAnEvent(std::uint32_t tagId, int dbId)
    {
        const auto tag = Archive::editObject(getArrayIdForType<Tag>(), tagId, dbId);
        auto* scheduled = dynamic_cast<AutoScheduledObject*>(tag.get());
        if (scheduled != nullptr && scheduled->scheduledEventId() == AutoScheduledObject::noEvent)
            scheduled->setScheduledEventId(createEvent(tagId, dbId));
    }

    // A date that an earlier tag holds gets no event.
    void buildSeasons(const TagSet& tagSet, int dbId)
    {
        std::set<QDate> dates;
        for (const std::uint32_t tagId : tagSet.tagIds()) {
            const auto tag = Archive::ConstObjectPtr<AnnualEventTag>::findCurrent(tagId, dbId);
            if (tag && dates.insert(QDate(2000, tag->month(), tag->day())).second)
                giveTagAnEvent(tagId, dbId);
        }
    }

    void buildOpenPeriods(std::uint32_t tagSetId, std::uint32_t openTagId, int dbId)
    {
        auto tagSet = Archive::ObjectPtr<OpeningTimesTagSet>::edit(tagSetId, dbId);
        auto openTag = Archive::ObjectPtr<ComplexScheduleTag>::edit(openTagId, dbId);
        std::vector<OpenPeriod> periods = tagSet->openPeriods();
        for (OpenPeriod& period : periods) {
            if (period.id != OpenPeriod::noEvent)
                continue;
            period.id = createEvent(openTagId, dbId);
            openTag->appendScheduledEvent(period.id);
        }
        tagSet->setOpenPeriods(periods);
    }
};

} // namespace OperationsTest
