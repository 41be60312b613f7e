#include "operations/schedule_generator_kind.h"

#include "appengine/usage_tracker.h"

#include "scheduling/event/event.h"
#include "scheduling/scheduling_event.h"

#include "model/auto_scheduled_object.h"
#include "model/complex_auto_scheduled_object.h"
#include "model/tag.h"
#include "model/tag_set.h"

#include "archive/const_object_ptr.h"

std::uint8_t generatorKindOf(const Scheduling::Event& event)
{
    const auto* scheduled = dynamic_cast<const Tovik::SchedulingEvent*>(&event);
    if (!scheduled || scheduled->targetType() != Tovik::SchedulingEvent::tagTarget)
        return userEventKind;
    const auto tag = Archive::ConstObjectPtr<Tag>::find(event.targetId());
    const auto tagSet =
        Archive::ConstObjectPtr<TagSet>::find(UsageTracker::getTagSetForTag(event.targetId()));
    if (!tag || !tagSet)
        return userEventKind;
    const std::uint32_t eventId = static_cast<std::uint32_t>(event.id);
    switch (tagSet->type()) {
    case TagSet::Type::DayNight:
    case TagSet::Type::TwentyFourHourRhythm:
    case TagSet::Type::TypeOfDay:
    case TagSet::Type::Season: {
        const auto* generated = dynamic_cast<const AutoScheduledObject*>(tag.get());
        if (generated && generated->scheduledEventId() == eventId)
            return static_cast<std::uint8_t>(tagSet->type());
        return userEventKind;
    }
    case TagSet::Type::OpeningTimes: {
        const auto* generated = dynamic_cast<const ComplexAutoScheduledObject*>(tag.get());
        if (generated && generated->hasScheduledEvent(eventId))
            return static_cast<std::uint8_t>(tagSet->type());
        return userEventKind;
    }
    default:
        return userEventKind;
    }
}

bool isRuleEvent(const Scheduling::Event& event)
{
    return generatorKindOf(event) != userEventKind;
}
