// The schedule event models over a real project: the expansion window (overnight events, ends
// at midnight, per-date modifications), automatic ends (next competing event, tag-set timeout,
// the no-limit length), default-tag instances between cover entries, the playback model's tag
// filter, live changes, and bad events that must give nothing.
#include "components/lx_engine/playback/schedule_playback_model.h"

#include "model/day_night_tag_set.h"
#include "model/opening_times_tag_set.h"
#include "model/project_properties.h"

#include "schedule_test_project.h"
#include "support/time_zone_scope.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using namespace ScheduleTesting;
using Scheduling::EventInstance;

// (event id, start, seconds), in the model's start order.
using InstanceRow = std::tuple<std::int32_t, QDateTime, std::int64_t>;

std::vector<InstanceRow> rowsOf(const Scheduling::AbstractModel& model)
{
    std::vector<InstanceRow> rows;
    for (const EventInstance& instance : model.instances())
        rows.emplace_back(instance.eventId, instance.start, instance.duration);
    return rows;
}

class ScheduleModelTest : public ScheduleProjectTest
{
protected:
    // The playback model loaded for one day, as the schedule engine loads it.
    void loadDay(const QDate& day) { model.setDateTimeRange(at(day, 0), at(day, 0)); }

    SchedulePlaybackModel model{&sun, tagEngine};
    const QDate day1{2024, 3, 28};
    const QDate day2{2024, 3, 29};
    const QDate day3{2024, 3, 30};
    const QDate day4{2024, 3, 31};
};

TEST_F(ScheduleModelTest, OvernightEventIncludesTheOccurrenceOfTheDayBefore)
{
    // Over the night the clocks go forward in Berlin: wall-clock instances keep four hours.
    TimeZoneScope zone("Europe/Berlin");
    addSpace(1);
    addScene(7, 1);
    const auto id =
        std::int32_t(addEvent(sceneKind, 7, lasting(day1, QTime(22, 0), 4 * 3600), true));

    loadDay(day4);
    EXPECT_EQ(rowsOf(model), (std::vector<InstanceRow>{{id, at(day3, 22), 14400},
                                                       {id, at(day4, 22), 14400},
                                                       {id, at(day4.addDays(1), 22), 14400}}));

    // The plain archive model expands the same window.
    Scheduling::ArchiveModel plain(52, &sun);
    plain.setDateTimeRange(at(day4, 0), at(day4, 0));
    EXPECT_EQ(rowsOf(plain), rowsOf(model));
}

TEST_F(ScheduleModelTest, EndAtExactlyMidnightDoesNotWidenTheWindow)
{
    struct Case
    {
        std::int64_t seconds;
        bool dayBeforeLoaded;
    };
    const std::vector<Case> cases = {{7200, false}, {7260, true}, {3600, false}};
    addSpace(1);
    addScene(7, 1);
    for (const Case& c : cases) {
        const auto id =
            std::int32_t(addEvent(sceneKind, 7, lasting(day1, QTime(22, 0), c.seconds), true));
        loadDay(day3);
        std::vector<InstanceRow> expected;
        if (c.dayBeforeLoaded)
            expected.emplace_back(id, at(day2, 22), c.seconds);
        expected.emplace_back(id, at(day3, 22), c.seconds);
        expected.emplace_back(id, at(day4, 22), c.seconds);
        EXPECT_EQ(rowsOf(model), expected) << c.seconds;
        remove<Tovik::SchedulingEvent>(Archive::ObjectId(id));
    }
}

TEST_F(ScheduleModelTest, ModifiedOccurrenceReachingTheRangeWidensTheWindow)
{
    addSpace(1);
    addScene(7, 1);
    const Archive::ObjectId id = addEvent(sceneKind, 7, lasting(day1, QTime(10, 0), 3600), true);
    // The occurrence of day 1 now lasts until day 3 at 12:00, so it reaches day 3.
    editEvent(id, [this](Tovik::SchedulingEvent& event) {
        event.modificationFor(day1) = until(day1, QTime(10, 0), day3, QTime(12, 0));
    });
    loadDay(day3);
    // The window now starts on day 1, so day 2's occurrence comes in as well.
    const auto e = std::int32_t(id);
    EXPECT_EQ(rowsOf(model), (std::vector<InstanceRow>{{e, at(day1, 10), 50 * 3600},
                                                       {e, at(day2, 10), 3600},
                                                       {e, at(day3, 10), 3600},
                                                       {e, at(day4, 10), 3600}}));
}

TEST_F(ScheduleModelTest, OccurrenceMovedEarlierKeepsItsSeriesDate)
{
    addSpace(1);
    addScene(7, 1);
    const Archive::ObjectId id = addEvent(sceneKind, 7, lasting(day1, QTime(10, 0), 3600), true);
    editEvent(id, [this](Tovik::SchedulingEvent& event) {
        event.modificationFor(day4) = lasting(day3, QTime(15, 0), 600);
    });
    loadDay(day3);
    ASSERT_EQ(rowsOf(model), (std::vector<InstanceRow>{{std::int32_t(id), at(day3, 15), 600}}));
    EXPECT_EQ(model.instances().begin()->seriesDate, day4);
}

TEST_F(ScheduleModelTest, DayAndNightLastUntilTheNextCompetingEvent)
{
    addTagSet<DayNightTagSet>(2, {20, 21});
    const auto day = std::int32_t(addEvent(tagKind, 20, autoEnded(day1, QTime(7, 0)), true));
    const auto night = std::int32_t(addEvent(tagKind, 21, autoEnded(day1, QTime(19, 0)), true));
    loadDay(day3);
    // The last Night has nothing after it: 730,000 days.
    EXPECT_EQ(rowsOf(model), (std::vector<InstanceRow>{{day, at(day3, 7), 12 * 3600},
                                                       {night, at(day3, 19), 12 * 3600},
                                                       {day, at(day4, 7), 12 * 3600},
                                                       {night, at(day4, 19), 63072000000}}));
}

TEST_F(ScheduleModelTest, TagSetTimeoutBringsInThePreviousDay)
{
    struct Case
    {
        std::chrono::seconds timeout;
        std::vector<std::pair<QDate, std::int64_t>> instances;
    };
    const std::vector<Case> cases = {
        {std::chrono::seconds(3600), {{day2, 3600}, {day3, 3600}, {day4, 3600}}},
        // Without a timeout each Night lasts until the next one; none began the day before.
        {std::chrono::seconds(0), {{day3, 86400}, {day4, 63072000000}}},
    };
    for (const Case& c : cases) {
        addTagSet(4, {40, 41}, c.timeout);
        const auto night =
            std::int32_t(addEvent(tagKind, 41, autoEnded(day1, QTime(23, 30)), true));
        loadDay(day3);
        std::vector<InstanceRow> expected;
        for (const auto& [date, seconds] : c.instances)
            expected.emplace_back(night, at(date, 23, 30), seconds);
        EXPECT_EQ(rowsOf(model), expected) << c.timeout.count();
        remove<Tovik::SchedulingEvent>(Archive::ObjectId(night));
        remove<CustomTagSet>(4);
    }
}

TEST_F(ScheduleModelTest, TagSetTimeoutBringsInThePreviousDayOfACountedSeries)
{
    addTagSet(4, {40, 41}, std::chrono::seconds(3600));
    const auto night = std::int32_t(addEvent(tagKind, 41, autoEnded(day1, QTime(23, 30)), true));
    editEvent(Archive::ObjectId(night), [](Tovik::SchedulingEvent& event) {
        Scheduling::RecurrenceEnd end;
        end.setCount(5);
        event.setRecurrenceEnd(end);
    });
    loadDay(day3);
    EXPECT_EQ(rowsOf(model), (std::vector<InstanceRow>{{night, at(day2, 23, 30), 3600},
                                                       {night, at(day3, 23, 30), 3600},
                                                       {night, at(day4, 23, 30), 3600}}));
}

TEST_F(ScheduleModelTest, CompetingEventsAtOneStartLeaveTheLaterOrdered)
{
    addTagSet(4, {40, 41});
    const auto first = std::int32_t(addEvent(tagKind, 40, autoEnded(day3, QTime(8, 0))));
    const auto second = std::int32_t(addEvent(tagKind, 41, autoEnded(day3, QTime(8, 0))));
    // A scene event of another kind never competes with the tags.
    addSpace(1);
    addScene(40, 1);
    const auto scene = std::int32_t(addEvent(sceneKind, 40, lasting(day3, QTime(8, 0), 60)));
    loadDay(day3);
    EXPECT_EQ(rowsOf(model), (std::vector<InstanceRow>{{scene, at(day3, 8), 60},
                                                       {second, at(day3, 8), 63072000000}}));
    EXPECT_FALSE(model.hasInstances(first));
}

class DefaultTagInstanceTest : public ScheduleModelTest
{
protected:
    void SetUp() override
    {
        ScheduleModelTest::SetUp();
        addTagSet<OpeningTimesTagSet>(3, {30, 31});
        setVisible(true);
    }
    void setVisible(bool visible)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectPtr<TagSet>::edit(3, dbId)->setDefaultTagVisibleOnSchedule(visible);
        transaction.commit();
    }
    std::vector<InstanceRow> fillers() const
    {
        std::vector<InstanceRow> rows;
        for (const EventInstance& instance : model.instances()) {
            if (instance.eventId > TovikSchedulingModel::lastEventId) {
                EXPECT_FALSE(instance.scheduled);
                rows.emplace_back(instance.eventId, instance.start, instance.duration);
            }
        }
        return rows;
    }
};

TEST_F(DefaultTagInstanceTest, FillOnlyTheGapsBetweenCoverEntries)
{
    addEvent(tagKind, 31, lasting(day3, QTime(9, 0), 3 * 3600));
    addEvent(tagKind, 31, lasting(day3, QTime(14, 0), 3 * 3600));
    // Inside the first entry: no cover of its own.
    addEvent(tagKind, 31, lasting(day3, QTime(10, 0), 600));
    addEvent(tagKind, 30, lasting(day3, QTime(19, 0), 1800));
    // A scene whose id equals the Open tag's is no cover.
    addSpace(1);
    addScene(31, 1);
    addEvent(sceneKind, 31, lasting(day3, QTime(17, 30), 600));
    loadDay(day3);
    EXPECT_EQ(fillers(), (std::vector<InstanceRow>{{1004, at(day3, 12), 2 * 3600},
                                                   {1004, at(day3, 17), 2 * 3600}}));
}

TEST_F(DefaultTagInstanceTest, NoneWithoutTheFlagOrWithOneEntry)
{
    addEvent(tagKind, 31, lasting(day3, QTime(9, 0), 3600));
    loadDay(day3);
    EXPECT_TRUE(fillers().empty());

    addEvent(tagKind, 31, lasting(day3, QTime(14, 0), 3600));
    setVisible(false);
    loadDay(day3);
    EXPECT_TRUE(fillers().empty());
    setVisible(true);
    loadDay(day3);
    EXPECT_EQ(fillers(), (std::vector<InstanceRow>{{1004, at(day3, 10), 4 * 3600}}));
}

TEST_F(ScheduleModelTest, PlaybackModelLeavesOutTagsTheTagEngineDoesNotKnow)
{
    addTagSet(4, {40});
    addTagSet(5, {50}, std::chrono::seconds(0), false);
    addSpace(1);
    addScene(9, 1);
    const auto known = std::int32_t(addEvent(tagKind, 40, lasting(day3, QTime(8, 0), 60)));
    const auto unknown = std::int32_t(addEvent(tagKind, 50, lasting(day3, QTime(8, 0), 60)));
    const auto scene = std::int32_t(addEvent(sceneKind, 9, lasting(day3, QTime(8, 0), 60)));
    loadDay(day3);
    EXPECT_TRUE(model.hasInstances(known));
    EXPECT_FALSE(model.hasInstances(unknown));
    EXPECT_TRUE(model.hasInstances(scene));
}

TEST_F(ScheduleModelTest, BadEventsGiveNoInstances)
{
    addTagSet(4, {40});
    struct Case
    {
        const char* what;
        std::function<void(Tovik::SchedulingEvent&)> make;
    };
    const std::vector<Case> cases = {
        {"end before start",
         [this](Tovik::SchedulingEvent& e) {
             e.setExtent(until(day3, QTime(9, 0), day3, QTime(8, 0)));
         }},
        {"end equal to start",
         [this](Tovik::SchedulingEvent& e) {
             e.setExtent(until(day3, QTime(9, 0), day3, QTime(9, 0)));
         }},
        {"null extent", [](Tovik::SchedulingEvent& e) { e.setExtent(Scheduling::Extent()); }},
        {"recurrence ends before the start",
         [this](Tovik::SchedulingEvent& e) {
             Scheduling::RecurrencePattern pattern;
             pattern.makeDaily(1);
             e.setRecurrencePattern(pattern);
             Scheduling::RecurrenceEnd end;
             end.setType(Scheduling::RecurrenceEndType::Date);
             end.setEndDate(day1);
             e.setRecurrenceEnd(end);
         }},
        {"sunrise that does not occur",
         [this](Tovik::SchedulingEvent& e) {
             Scheduling::Extent extent = lasting(day3, QTime(), 600);
             extent.setStartAstroTime(Scheduling::AstroTime(Scheduling::AstroType::Sunrise, 0));
             e.setExtent(extent);
         }},
    };
    sun.removeEvent(day3, Scheduling::AstroType::Sunrise);
    for (const Case& c : cases) {
        const Archive::ObjectId id = addEvent(tagKind, 40, lasting(day3, QTime(9, 0), 600));
        editEvent(id, c.make);
        loadDay(day3);
        EXPECT_EQ(model.instanceCount(), 0u) << c.what;
        remove<Tovik::SchedulingEvent>(id);
    }
    // An id that would read as a default-tag instance.
    addEvent(tagKind, 40, lasting(day3, QTime(9, 0), 600), false, 1500);
    loadDay(day3);
    EXPECT_EQ(model.instanceCount(), 0u);
}

class ScheduleModelChangeTest : public ScheduleModelTest
{
protected:
    void SetUp() override
    {
        ScheduleModelTest::SetUp();
        addSpace(1);
        addScene(7, 1);
        addScene(8, 1);
        QObject::connect(&model, &Scheduling::AbstractModel::scheduleChanged,
                         [this] { ++scheduleChanges; });
        QObject::connect(&model, &Scheduling::AbstractModel::scheduleObjectsChanged,
                         [this] { ++objectChanges; });
    }
    Archive::ConstObjectPtr<Scheduling::Event> committed(Archive::ObjectId id) const
    {
        return Archive::ConstObjectPtr<Scheduling::Event>(Archive::findObject(52, id, dbId));
    }
    int scheduleChanges = 0;
    int objectChanges = 0;
};

TEST_F(ScheduleModelChangeTest, AddedChangedAndRemovedEventsKeepTheRangeCurrent)
{
    const Archive::ObjectId first = addEvent(sceneKind, 7, lasting(day3, QTime(8, 0), 600));
    loadDay(day3);
    EXPECT_EQ(scheduleChanges, 1);

    const Archive::ObjectId added = addEvent(sceneKind, 8, lasting(day3, QTime(9, 0), 600));
    Archive::ArrayChange<Scheduling::Event> addition;
    addition.added.push_back(committed(added));
    model.onArrayChanged(addition);
    EXPECT_EQ(scheduleChanges, 2);
    EXPECT_TRUE(model.hasInstances(std::int32_t(added)));

    // Only the target changed: nothing is rebuilt and nothing is signalled.
    const auto before = committed(first);
    editEvent(first, [](Tovik::SchedulingEvent& e) { e.setTargetId(8); });
    Archive::ArrayChange<Scheduling::Event> retarget;
    retarget.changed.emplace_back(before, committed(first));
    model.onArrayChanged(retarget);
    EXPECT_EQ(scheduleChanges, 2);
    EXPECT_EQ(objectChanges, 0);

    // A new start: the instance is made again.
    const auto beforeMove = committed(first);
    editEvent(first,
              [this](Tovik::SchedulingEvent& e) { e.setExtent(lasting(day3, QTime(11, 0), 600)); });
    Archive::ArrayChange<Scheduling::Event> moved;
    moved.changed.emplace_back(beforeMove, committed(first));
    model.onArrayChanged(moved);
    EXPECT_EQ(scheduleChanges, 3);
    EXPECT_EQ(rowsOf(model), (std::vector<InstanceRow>{{std::int32_t(added), at(day3, 9), 600},
                                                       {std::int32_t(first), at(day3, 11), 600}}));

    const auto gone = committed(added);
    remove<Tovik::SchedulingEvent>(added);
    Archive::ArrayChange<Scheduling::Event> removal;
    removal.removed.push_back(gone);
    model.onArrayChanged(removal);
    EXPECT_EQ(scheduleChanges, 4);
    EXPECT_FALSE(model.hasInstances(std::int32_t(added)));

    // Without a range nothing is loaded.
    model.reset();
    model.onArrayChanged(addition);
    EXPECT_EQ(model.instanceCount(), 0u);
    EXPECT_EQ(scheduleChanges, 4);
}

TEST_F(ScheduleModelChangeTest, EndMovedInsideTheSpringForwardGapIsATimingChange)
{
    // 02:00 to 03:00 does not exist in Berlin that night; the schedule's wall clock has it.
    TimeZoneScope zone("Europe/Berlin");
    const Archive::ObjectId id =
        addEvent(sceneKind, 7, until(day4, QTime(1, 0), day4, QTime(2, 10)));
    loadDay(day4);
    ASSERT_EQ(rowsOf(model), (std::vector<InstanceRow>{{std::int32_t(id), at(day4, 1), 4200}}));

    const auto before = committed(id);
    editEvent(id, [this](Tovik::SchedulingEvent& e) {
        e.setExtent(until(day4, QTime(1, 0), day4, QTime(2, 40)));
    });
    Archive::ArrayChange<Scheduling::Event> moved;
    moved.changed.emplace_back(before, committed(id));
    model.onArrayChanged(moved);
    EXPECT_EQ(scheduleChanges, 2);
    EXPECT_EQ(rowsOf(model), (std::vector<InstanceRow>{{std::int32_t(id), at(day4, 1), 6000}}));
}

TEST_F(ScheduleModelChangeTest, OnlyAChangedLocationReloads)
{
    addEvent(sceneKind, 7, lasting(day3, QTime(8, 0), 600));
    loadDay(day3);
    const auto properties = [](std::int16_t offset) {
        auto object = std::make_shared<ProjectProperties>();
        LocationData location;
        location.utcOffset = offset;
        object->setLocationData(location);
        return Archive::ConstObjectPtr<ProjectProperties>(object).slot();
    };
    model.onProjectPropertiesChanged(
        Archive::ObjectChangeSignal(dbId, 0, 0, properties(60), properties(60)));
    EXPECT_EQ(scheduleChanges, 1);
    model.onProjectPropertiesChanged(
        Archive::ObjectChangeSignal(dbId, 0, 0, properties(120), properties(60)));
    EXPECT_EQ(scheduleChanges, 2);
    EXPECT_EQ(model.instanceCount(), 1u);
}

} // namespace

TEST(TagSetOccurrenceIdTest, IdsAboveTheLastEventNameTheirTagSet)
{
    const std::vector<std::tuple<std::int32_t, bool, std::int32_t>> cases = {
        {0, false, -1}, {999, false, -1}, {1000, false, -1}, {1001, true, 0}, {1005, true, 4}};
    for (const auto& [id, isTagSet, tagSet] : cases) {
        EXPECT_EQ(isTagSetOccurrenceId(id), isTagSet) << id;
        EXPECT_EQ(tagSetIdOfOccurrence(id), tagSet) << id;
    }
}
