// The calendar's events on a real project: what shows with both sets empty, disabled and default
// tags, scene events by their space, one refresh per real switch, equal sets with another bit
// count, rule events never editable, and a retarget counted as a display change.
#include "item_model_engine_test.h"

#include "models/schedule_tag_set_model.h"

#include "appengine/usage_tracker.h"

#include "model/complex_schedule_tag.h"
#include "model/opening_times_tag_set.h"
#include "model/programming/scene.h"
#include "model/tag.h"
#include "model/tag_set.h"

#include "scheduling/astronomical_event_calculator.h"
#include "scheduling/scheduling_event.h"

#include "archive/array_change.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr std::uint32_t tagKind = Tovik::SchedulingEvent::tagTarget;
constexpr std::uint32_t sceneKind = Tovik::SchedulingEvent::sceneTarget;
constexpr std::uint32_t otherKind = 99;

class ScheduleTagSetModelTest : public ItemModelTest::ItemModelEngineTest
{
protected:
    void SetUp() override
    {
        ItemModelEngineTest::SetUp();
        activateWatched();
        auto transponder = std::make_unique<Archive::ArrayTransponder>(52, 0);
        transponder->callback = [this](const Archive::ArrayChangeSignal& signal) {
            model->onArrayChanged(Archive::ArrayChange<Scheduling::Event>(signal));
        };
        transponders.push_back(std::move(transponder));
        model = std::make_unique<ScheduleTagSetModel>(&engine->astronomicalEventCalculator());
        // Tag set 3 (plain): default tag 30, tag 31. Tag set 4 disabled: tag 40. Opening times
        // 5: closed 50, open 51 maintaining event 9. Scene 60 in space 2.
        edit([] {
            addTagSet(Archive::ObjectPtr<TagSet>::create(), 3, {30, 31}, true);
            addTagSet(Archive::ObjectPtr<TagSet>::create(), 4, {40}, false);
            addTagSet(Archive::ObjectPtr<OpeningTimesTagSet>::create(), 5, {50, 51}, true);
            addSpace(2, Archive::INVALID_OBJECT, 0xFF0000);
            auto scene = Archive::ObjectPtr<Scene>::create();
            scene->setLocation(SpaceLocation(2, QPointF()));
            Archive::ObjectId sceneId = 60;
            Archive::addObject(48, sceneId, scene);
        });
        edit([this] {
            addEvent(1, tagKind, 30);
            addEvent(2, tagKind, 31);
            addEvent(3, tagKind, 40);
            addEvent(4, sceneKind, 60);
            addEvent(5, otherKind, 0);
            addEvent(9, tagKind, 51);
        });
        model->setDateRange(day, day);
    }
    void TearDown() override
    {
        model.reset();
        ItemModelEngineTest::TearDown();
    }

    static void addTagSet(Archive::ObjectPtr<TagSet> set, Archive::ObjectId id,
                          const std::vector<std::uint32_t>& tags, bool enabled)
    {
        set->setUserObjectId(UserObjectId(id, QStringLiteral("Set %1").arg(id)));
        set->setTagIds(tags);
        set->setEnabled(enabled);
        for (std::uint32_t tagId : tags) {
            Archive::ObjectPtr<Tag> tag;
            if (tagId == 51) {
                auto open = Archive::ObjectPtr<ComplexScheduleTag>::create();
                open->appendScheduledEvent(9);
                tag = open;
            } else {
                tag = Archive::ObjectPtr<Tag>::create();
            }
            Archive::ObjectId tagObjectId = tagId;
            Archive::addObject(47, tagObjectId, tag);
            UsageTracker::addTag(*tag, id);
        }
        Archive::addObject(46, id, set);
        UsageTracker::addTagSet(*set);
    }
    void addEvent(Archive::ObjectId id, std::uint32_t kind, std::uint32_t target)
    {
        auto event = Archive::ObjectPtr<Tovik::SchedulingEvent>::create();
        event->setTargetType(kind);
        event->setTargetId(target);
        Scheduling::Extent extent;
        extent.setStartDate(day);
        extent.setStartTime(QTime(10, std::int32_t(id)));
        extent.setDuration(600);
        event->setExtent(extent);
        Archive::addObject(52, id, event);
    }

    std::set<std::int32_t> shown() const
    {
        std::set<std::int32_t> ids;
        for (const Scheduling::EventInstance& instance : model->instances())
            if (instance.eventId <= TovikSchedulingModel::lastEventId)
                ids.insert(instance.eventId);
        return ids;
    }
    const Scheduling::EventInstance* instanceOf(std::int32_t eventId) const
    {
        for (const Scheduling::EventInstance& instance : model->instances())
            if (instance.eventId == eventId)
                return &instance;
        return nullptr;
    }
    static bitvector ids(std::size_t size, std::initializer_list<std::uint32_t> members)
    {
        bitvector bits(size);
        for (std::uint32_t id : members)
            bits.set(id);
        return bits;
    }

    const QDate day{2024, 5, 6};
    std::unique_ptr<ScheduleTagSetModel> model;
};

TEST_F(ScheduleTagSetModelTest, WhatShowsByTagSetAndSpace)
{
    EXPECT_EQ(shown(), (std::set<std::int32_t>{5})) << "both sets empty";
    model->setVisibleTagSets(ids(8, {3, 4, 5}));
    EXPECT_EQ(shown(), (std::set<std::int32_t>{2, 5, 9})) << "disabled set 4, default tag 30";
    edit([] { Archive::ObjectPtr<TagSet>::edit(3)->setDefaultTagVisibleOnSchedule(true); });
    model->refresh();
    EXPECT_EQ(shown(), (std::set<std::int32_t>{1, 2, 5, 9}));
    model->setSpaceVisible(2, true);
    EXPECT_EQ(shown(), (std::set<std::int32_t>{1, 2, 4, 5, 9}));
}

TEST_F(ScheduleTagSetModelTest, RuleEventsAreNeverEditable)
{
    model->setVisibleTagSets(ids(8, {3, 5}));
    ASSERT_NE(instanceOf(9), nullptr);
    EXPECT_FALSE(instanceOf(9)->scheduled);
    ASSERT_NE(instanceOf(2), nullptr);
    EXPECT_TRUE(instanceOf(2)->scheduled);
    edit([] { Archive::ObjectPtr<TagSet>::edit(3)->setEditableByCalendar(false); });
    model->refresh();
    EXPECT_FALSE(instanceOf(2)->scheduled);
    EXPECT_TRUE(instanceOf(5)->scheduled);
}

TEST_F(ScheduleTagSetModelTest, RefreshOnlyOnRealChanges)
{
    QSignalSpy changed(model.get(), &Scheduling::AbstractModel::scheduleChanged);
    model->setTagSetVisible(3, true);
    model->setTagSetVisible(3, true);
    EXPECT_EQ(changed.count(), 1);
    model->setTagSetVisible(300, false);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model->visibleTagSets().size(), 4u);

    model->setVisibleSpaces(ids(10, {2}));
    const int afterSpaces = changed.count();
    model->setVisibleSpaces(ids(10, {2}));
    EXPECT_EQ(changed.count(), afterSpaces);
    model->setVisibleSpaces(ids(20, {2}));
    EXPECT_EQ(changed.count(), afterSpaces + 1) << "the same members with another bit count";
}

TEST_F(ScheduleTagSetModelTest, RetargetIsADisplayChange)
{
    model->setVisibleTagSets(ids(8, {3}));
    QSignalSpy objects(model.get(), &Scheduling::AbstractModel::scheduleObjectsChanged);
    edit([] { Archive::ObjectPtr<Tovik::SchedulingEvent>::edit(2)->setTargetId(30); });
    EXPECT_EQ(objects.count(), 1);
    edit([] { Archive::ObjectPtr<Tovik::SchedulingEvent>::edit(2)->setTargetId(30); });
    EXPECT_EQ(objects.count(), 1);
}

} // namespace
