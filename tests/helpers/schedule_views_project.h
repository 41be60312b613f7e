// An activated project for the application's schedule views: tag sets, scenes and scheduled
// events made with their usage records, the engine's undo manager, and the default locale set
// to English (United Kingdom: Monday first) for the test's life.
#pragma once

#include "../commands/edit_commands_project.h"
#include "../scheduling/views/default_locale_scope.h"

#include "support/daily_schedule_event.h"

#include "commands/undo_engine_services.h"
#include "operations/tag_set_builder.h"

#include "model/programming/scene.h"
#include "model/tag.h"
#include "model/tag_set.h"
#include "scheduling/event/event_instance.h"
#include "scheduling/scheduling_event.h"

#include <QDateTime>

namespace ScheduleViewsTest {

// The Monday of the tests' week.
inline const QDate monday(2024, 3, 4);

inline QDateTime at(const QDate& date, int hour, int minute = 0)
{
    return QDateTime(date, QTime(hour, minute), Qt::UTC);
}

class ScheduleViewsProject : public CommandsTest::EditCommandsProject
{
protected:
    void registerServices() override { registerUndoEngineServices(); }

    // A tag set of the kind with the given colour field (0: none).
    Archive::ObjectId addTagSet(TagSet::Type kind, std::uint32_t colour = 0)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto tagSet = TagSetBuilder(flavour, 0).build(kind);
            tagSet->setColour(colour);
            id = tagSet->id;
            UsageTracker::addTagSet(*tagSet);
            for (const std::uint32_t tagId : tagSet->tagIds())
                UsageTracker::addTag(*Archive::ConstObjectPtr<Tag>::findCurrent(tagId), id);
        });
        return id;
    }

    static std::uint32_t firstTag(Archive::ObjectId tagSetId)
    {
        return Archive::ConstObjectPtr<TagSet>::find(tagSetId)->tagAt(0);
    }

    Archive::ObjectId addScene()
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto scene = Archive::ObjectPtr<Scene>::create();
            scene->setType(Scene::Static);
            Archive::addObject(getArrayIdForType<Scene>(), id, scene);
            UsageTracker::addScene(*Archive::ConstObjectPtr<Scene>::findCurrent(id));
        });
        return id;
    }

    // An event of the target starting at start for minutes; daily for days days when days > 1.
    Archive::ObjectId addEvent(std::uint32_t targetType, std::uint32_t targetId,
                               const QDateTime& start, int minutes, int days = 1)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] { id = addDailyScheduleEvent(targetType, targetId, start, minutes, days); });
        return id;
    }

    static Archive::ConstObjectPtr<Tovik::SchedulingEvent> event(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(id);
    }

    TovikUndoManager& undoManager() const { return *engineUndoManager(*engine); }

    DefaultLocaleScope locale{"en_GB"};
};

} // namespace ScheduleViewsTest
