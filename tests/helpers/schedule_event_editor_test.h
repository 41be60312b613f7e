// A real engine on a new project for the event editors: the application's schedule builder, so
// that behaviours' tag sets come with their generated events, user events made as activation
// does, and the last undo text.
#pragma once

#include "../models/item_model_engine_test.h"

#include "support/daily_schedule_event.h"

#include "commands/operations/schedule_builder_service.h"
#include "commands/operations/tag_set_operations.h"

#include "operations/schedule_builder_access.h"
#include "operations/schedule_generator_kind.h"

#include "model/auto_scheduled_object.h"
#include "model/tag.h"
#include "model/tag_set.h"

#include <QLocale>

namespace ScheduleEditorTest {

class ScheduleEventEditorTest : public ItemModelTest::ItemModelEngineTest
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
        ItemModelEngineTest::SetUp();
        activateWatched();
        ScheduleBuilderAccess::setInstance(&builder);
    }
    void TearDown() override
    {
        ScheduleBuilderAccess::setInstance(nullptr);
        ItemModelEngineTest::TearDown();
        QLocale::setDefault(QLocale::c());
    }

    // A scene event (typed array 48) at start for minutes, daily for days days when days > 1.
    Archive::ObjectId addUserEvent(const QDateTime& start, int minutes, int days = 1)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] { id = addDailyScheduleEvent(48, 0, start, minutes, days); });
        return id;
    }

    std::uint32_t addTagSet(TagSet::Type kind)
    {
        std::uint32_t id = Archive::INVALID_OBJECT;
        edit([&] { id = TovikOperations::createTagSet(kind, flavour); });
        return id;
    }
    static Archive::ConstObjectPtr<TagSet> tagSet(std::uint32_t id)
    {
        return Archive::ConstObjectPtr<TagSet>::find(id);
    }
    // The event the set's tag at index generated.
    static Archive::ObjectId generatedEvent(std::uint32_t tagSetId, int index)
    {
        const auto tag = Archive::ConstObjectPtr<Tag>::find(tagSet(tagSetId)->tagIds().at(index));
        const auto* generated = dynamic_cast<const AutoScheduledObject*>(tag.get());
        return generated ? generated->scheduledEventId() : Archive::INVALID_OBJECT;
    }
    static Archive::ConstObjectPtr<Tovik::SchedulingEvent> event(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(id);
    }
    static std::uint8_t kindOf(Archive::ObjectId id) { return generatorKindOf(*event(id)); }
    void settle()
    {
        QCoreApplication::processEvents();
        engine->afterArchiveEdit();
    }

    TovikOperations::ScheduleBuilderService builder;
};

} // namespace ScheduleEditorTest
