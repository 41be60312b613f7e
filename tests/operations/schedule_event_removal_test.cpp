// Scheduled events removed with their owner's entry in the usage records, tag and scene owners.
#include "operations_project.h"

#include "operations/schedule_event_removal.h"

namespace {

bitvector tagSet(std::uint32_t tag)
{
    bitvector bits(800);
    bits.set(tag);
    return bits;
}

class ScheduleEventRemovalTest : public OperationsTest::ProjectTest
{
protected:
    static std::uint32_t addEvent(std::uint32_t ownerKind, std::uint32_t ownerId)
    {
        auto event = Archive::ObjectPtr<Tovik::SchedulingEvent>::create();
        event->setTargetType(ownerKind);
        event->setTargetId(ownerId);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(52, id, event);
        if (ownerKind == Tovik::SchedulingEvent::tagTarget)
            UsageTracker::addEventTagUsage(tagSet(ownerId), id);
        else if (ownerKind == Tovik::SchedulingEvent::sceneTarget)
            UsageTracker::addSceneEvent(id, ownerId);
        return id;
    }

    // The per-scene entry that scene registration makes.
    static void registerSceneEntry(std::uint32_t sceneId)
    {
        editUsageRecord<SceneUsage>(SceneUsage::recordId)->eventsForScene[sceneId] =
            bitvector(1000);
    }

    static std::set<std::uint32_t> idsOf(const bitvector& bits)
    {
        std::set<std::uint32_t> ids;
        for (std::size_t at = bits.find_first(); at != bitvector::npos; at = bits.find_next(at))
            ids.insert(std::uint32_t(at));
        return ids;
    }
};

TEST_F(ScheduleEventRemovalTest, TagKeepsItsOtherEvents)
{
    std::uint32_t first = 0, second = 0, other = 0;
    edit([&] {
        first = addEvent(47, 5);
        second = addEvent(47, 5);
        other = addEvent(47, 6);
    });
    Archive::ConstObjectPtr<Tovik::SchedulingEvent> removed;
    edit([&] { removed = PendaxOperations::deleteScheduleEvent(first); });
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->id, first);
    EXPECT_FALSE(Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(first));
    EXPECT_EQ(idsOf(UsageTracker::getEventsForTag(5)), (std::set<std::uint32_t>{second}));
    EXPECT_EQ(idsOf(UsageTracker::getEventsForTag(6)), (std::set<std::uint32_t>{other}));
    // The handle restores the event for undo.
    edit([&] { Archive::restoreObject(52, removed, Archive::INVALID_OBJECT); });
    EXPECT_TRUE(Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(first));
}

TEST_F(ScheduleEventRemovalTest, SceneLosesOnlyThatEvent)
{
    std::uint32_t first = 0, second = 0;
    edit([&] {
        registerSceneEntry(3);
        first = addEvent(48, 3);
        second = addEvent(48, 3);
    });
    edit([&] { PendaxOperations::deleteScheduleEvent(second); });
    EXPECT_EQ(idsOf(UsageTracker::getEventsForScene(3)), (std::set<std::uint32_t>{first}));
    EXPECT_EQ(Archive::objectCount(52), 1u);
}

TEST_F(ScheduleEventRemovalTest, OtherOwnersAndMissingEvents)
{
    std::uint32_t strange = 0, tagEvent = 0;
    edit([&] {
        tagEvent = addEvent(47, 2);
        strange = addEvent(19, 2);
    });
    edit([&] { PendaxOperations::deleteScheduleEvent(strange); });
    EXPECT_FALSE(Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(strange));
    EXPECT_EQ(idsOf(UsageTracker::getEventsForTag(2)), (std::set<std::uint32_t>{tagEvent}));
    Archive::ConstObjectPtr<Tovik::SchedulingEvent> none;
    edit([&] { none = PendaxOperations::deleteScheduleEvent(77); });
    EXPECT_FALSE(none);
}

} // namespace
