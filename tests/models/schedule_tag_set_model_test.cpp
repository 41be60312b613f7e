// The calendar's events on a real project: what shows with both sets empty, disabled and default
// tags, scene events by their space, one refresh per real switch, equal sets with another bit
// count, rule events never editable, and a retarget counted as a display change.
#include "item_model_engine_test.h"

#include "models/schedule_tag_set_model.h"

#include "appengine/usage_tracker.h"

#include "model/complex_schedule_tag.h"
#include "model/day_night_tag_set.h"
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

// A calendar's first day shows what still runs from before it: the Night that began the evening
// before, an event without an end begun weeks before; nothing that ended before the range, and
// the same after a change of the events.
TEST_F(ScheduleTagSetModelTest, TheFirstDayShowsWhatStillRunsFromBeforeIt)
{
    edit([] { addTagSet(Archive::ObjectPtr<TagSet>::create(), 7, {72, 70, 71}, true); });
    const auto autoEnded = [this](Archive::ObjectId id, std::uint32_t tag, const QDate& date,
                                  const QTime& time, bool daily) {
        auto event = Archive::ObjectPtr<Tovik::SchedulingEvent>::create();
        event->setTargetType(tagKind);
        event->setTargetId(tag);
        Scheduling::Extent extent;
        extent.setStartDate(date);
        extent.setStartTime(time);
        event->setExtent(extent);
        if (daily) {
            Scheduling::RecurrencePattern pattern;
            pattern.makeDaily(1);
            event->setRecurrencePattern(pattern);
        }
        Archive::addObject(52, id, event);
    };
    edit([&] {
        autoEnded(20, 70, day.addDays(-5), QTime(7, 0), true);
        autoEnded(21, 71, day.addDays(-5), QTime(19, 0), true);
    });
    model->setVisibleTagSets(ids(8, {7}));
    const QDateTime midnight(day, QTime(0, 0), Qt::UTC);
    const auto firstOf = [this](std::int32_t eventId) -> const Scheduling::EventInstance* {
        for (const Scheduling::EventInstance& instance : model->instances())
            if (instance.eventId == eventId)
                return &instance;
        return nullptr;
    };
    const auto noneEndedBefore = [&] {
        for (const Scheduling::EventInstance& instance : model->instances())
            if (!(midnight < instance.getEndDateTime()))
                return false;
        return true;
    };
    const Scheduling::EventInstance* night = firstOf(21);
    ASSERT_NE(night, nullptr);
    EXPECT_EQ(night->start, QDateTime(day.addDays(-1), QTime(19, 0), Qt::UTC));
    EXPECT_EQ(night->duration, 12 * 3600);
    EXPECT_EQ(firstOf(20)->start, QDateTime(day, QTime(7, 0), Qt::UTC));
    EXPECT_TRUE(noneEndedBefore());

    // Without the Day events each Night lasts until the next one.
    edit([] {
        Archive::removeObject(52, Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(20));
    });
    night = firstOf(21);
    ASSERT_NE(night, nullptr);
    EXPECT_EQ(night->start, QDateTime(day.addDays(-1), QTime(19, 0), Qt::UTC));
    EXPECT_EQ(night->duration, 24 * 3600);

    // One event without an end, begun three weeks before, still runs.
    edit([] {
        Archive::removeObject(52, Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(21));
    });
    edit([&] { autoEnded(22, 70, day.addDays(-21), QTime(9, 0), false); });
    ASSERT_NE(firstOf(22), nullptr);
    EXPECT_EQ(firstOf(22)->start, QDateTime(day.addDays(-21), QTime(9, 0), Qt::UTC));
    EXPECT_TRUE(noneEndedBefore());

    // A day/night set showing its default tag: the night from the day before's end of Day to
    // the first day's start of Day is filled too.
    edit([] {
        auto set = Archive::ObjectPtr<DayNightTagSet>::create();
        set->setDefaultTagVisibleOnSchedule(true);
        addTagSet(set, 8, {80, 81}, true);
    });
    edit([] {
        auto event = Archive::ObjectPtr<Tovik::SchedulingEvent>::create();
        event->setTargetType(tagKind);
        event->setTargetId(81);
        Scheduling::Extent extent;
        extent.setStartDate(QDate(2024, 4, 1));
        extent.setStartTime(QTime(8, 0));
        extent.setDuration(8 * 3600);
        event->setExtent(extent);
        Scheduling::RecurrencePattern pattern;
        pattern.makeDaily(1);
        event->setRecurrencePattern(pattern);
        Archive::ObjectId eventId = 23;
        Archive::addObject(52, eventId, event);
    });
    model->setVisibleTagSets(ids(16, {7, 8}));
    const Scheduling::EventInstance* filled =
        firstOf(TovikSchedulingModel::defaultTagEventBase + 8);
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(filled->start, QDateTime(day.addDays(-1), QTime(16, 0), Qt::UTC));
    EXPECT_EQ(filled->duration, 16 * 3600);
    EXPECT_TRUE(noneEndedBefore());
}

} // namespace
