// The schedule builder over hand-made tag sets of the five calendar kinds: the events it makes
// and rewrites, their ids in tags and open periods, the usage records, the start-time order of
// tags and the failures a full or damaged schedule gives.
#include "operations/dial_edition.h"
#include "operations/operations_project.h"
#include "tag_usage_snapshot.h"

#include "commands/operations/schedule_builder.h"
#include "commands/operations/schedule_builder_service.h"
#include "commands/operations/schedule_operations.h"
#include "commands/operations/time_id.h"

#include "model/annual_event_tag.h"
#include "model/astro_or_actual_time_tag.h"
#include "model/complex_schedule_tag.h"
#include "model/day_night_tag_set.h"
#include "model/days_of_week_tag.h"
#include "model/opening_times_tag_set.h"
#include "model/season_tag_set.h"
#include "model/twenty_four_hour_rhythm_tag_set.h"
#include "model/type_of_day_tag_set.h"

#include "scheduling/scheduling_event.h"

#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "operations/tag_set_builder.h"

#include "archive/archive_exception.h"

#include <climits>
#include <functional>

namespace {

using Scheduling::AstroType;
using Scheduling::EventEndType;
using Scheduling::RecurrenceType;
using TovikOperations::ScheduleBuilder;
using TovikOperations::TimeId;

constexpr std::uint32_t noId = 0xFFFFFFFFu;

class ScheduleBuilderTest : public OperationsTest::ProjectTest
{
protected:
    template <class SetClass> std::uint32_t addSet(int db)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<TagSet>(), id, Archive::ObjectPtr<SetClass>::create(),
                           db);
        return id;
    }

    template <class TagClass>
    std::uint32_t addTag(std::uint32_t setId, const std::function<void(TagClass&)>& configure,
                         int db)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        auto tag = Archive::ObjectPtr<TagClass>::create();
        configure(*tag);
        Archive::addObject(getArrayIdForType<Tag>(), id, tag, db);
        Archive::ObjectPtr<TagSet>::edit(setId, db)->insertTag(id, -1);
        return id;
    }

    std::uint32_t addTimeTag(std::uint32_t setId, AstronomicalEvent code, int offsetMinutes = 0,
                             const QTime& actual = QTime(), int db = 0)
    {
        return addTag<AstroOrActualTimeTag>(
            setId,
            [&](AstroOrActualTimeTag& tag) {
                tag.setAstronomicalEvent(code);
                if (code == AstronomicalEvent::FixedTime)
                    tag.setActualTime(actual);
                else
                    tag.setAstroOffset(std::chrono::minutes(offsetMinutes));
            },
            db);
    }

    std::uint32_t addSeasonTag(std::uint32_t setId, std::uint8_t day, std::uint8_t month)
    {
        return addTag<AnnualEventTag>(
            setId, [&](AnnualEventTag& tag) { tag.setDate(day, month); }, dbId);
    }

    // Builds the set in a committed transaction of its own; the builder's created ids.
    bitvector build(std::uint32_t setId, int db = -1)
    {
        const int target = db < 0 ? dbId : db;
        ScheduleBuilder builder(target == dbId ? 0 : target);
        Archive::EditTransaction transaction(target);
        builder.buildTagSet(setId);
        transaction.commit();
        return builder.createdEventIds();
    }

    static std::uint32_t eventIdOf(std::uint32_t tagId, int db = 0)
    {
        const auto tag = Archive::ConstObjectPtr<Tag>::find(tagId, db);
        const auto* scheduled = dynamic_cast<const AutoScheduledObject*>(tag.get());
        return scheduled ? scheduled->scheduledEventId() : noId;
    }

    static Archive::ConstObjectPtr<Tovik::SchedulingEvent> eventOf(std::uint32_t tagId, int db = 0)
    {
        return Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(eventIdOf(tagId, db), db);
    }
};

TEST_F(ScheduleBuilderTest, DayNightMakesOneDailyEventFromSunriseToSunsetOnce)
{
    std::uint32_t setId = 0, night = 0, day = 0;
    edit([&] {
        setId = addSet<DayNightTagSet>(dbId);
        night = addTimeTag(setId, AstronomicalEvent::Sunset);
        day = addTimeTag(setId, AstronomicalEvent::Sunrise);
    });
    const bitvector created = build(setId);
    EXPECT_EQ(created.count(), 1u);
    EXPECT_EQ(eventIdOf(night), noId);
    const auto event = eventOf(day);
    ASSERT_TRUE(event);
    EXPECT_TRUE(created.test(event->id));
    EXPECT_EQ(event->targetType(), 47u);
    EXPECT_EQ(event->targetId(), day);
    EXPECT_EQ(event->extent().getStartDate(), QDate(2000, 1, 1));
    EXPECT_EQ(event->extent().getStartAstroTime(), Scheduling::AstroTime(AstroType::Sunrise, 0));
    EXPECT_EQ(event->extent().getEndType(), EventEndType::AstronomicalEvent);
    EXPECT_EQ(event->extent().getEndAstroTime(), Scheduling::AstroTime(AstroType::Sunset, 0));
    EXPECT_EQ(event->recurrencePattern().type(), RecurrenceType::Daily);
    EXPECT_EQ(event->recurrencePattern().getInterval(), 1);
    EXPECT_EQ(event->recurrenceEnd().getType(), Scheduling::RecurrenceEndType::Forever);

    const std::uint32_t firstEvent = event->id;
    EXPECT_TRUE(build(setId).none());
    EXPECT_EQ(eventIdOf(day), firstEvent);
}

TEST_F(ScheduleBuilderTest, DayNightClockEndLiesOnTheStartDate)
{
    for (const bool sunriseStart : {false, true}) {
        std::uint32_t setId = 0, day = 0;
        edit([&] {
            setId = addSet<DayNightTagSet>(dbId);
            addTimeTag(setId, AstronomicalEvent::FixedTime, 0, QTime(21, 0));
            day = sunriseStart ? addTimeTag(setId, AstronomicalEvent::Sunrise)
                               : addTimeTag(setId, AstronomicalEvent::FixedTime, 0, QTime(7, 30));
        });
        build(setId);
        const auto event = eventOf(day);
        ASSERT_TRUE(event);
        EXPECT_EQ(event->extent().getEndType(), EventEndType::DateTime) << sunriseStart;
        EXPECT_EQ(event->extent().getEndDate(), QDate(2000, 1, 1)) << sunriseStart;
        EXPECT_EQ(event->extent().getEndTime(), QTime(21, 0)) << sunriseStart;
    }
}

TEST_F(ScheduleBuilderTest, AnEventIdNamingNoEventGetsAFreshEvent)
{
    std::uint32_t dayNight = 0, day = 0, rhythm = 0, hour = 0;
    const auto damage = [](std::uint32_t tagId) {
        Archive::ObjectPtr<AstroOrActualTimeTag>::edit(tagId)->setScheduledEventId(977);
    };
    edit([&] {
        dayNight = addSet<DayNightTagSet>(dbId);
        addTimeTag(dayNight, AstronomicalEvent::Sunset);
        day = addTimeTag(dayNight, AstronomicalEvent::Sunrise);
        damage(day);
        rhythm = addSet<TwentyFourHourRhythmTagSet>(dbId);
        hour = addTimeTag(rhythm, AstronomicalEvent::FixedTime, 0, QTime(12, 0));
        damage(hour);
    });
    for (const auto& [setId, tagId] : {std::pair{dayNight, day}, std::pair{rhythm, hour}}) {
        const bitvector created = build(setId);
        ASSERT_EQ(created.count(), 1u);
        EXPECT_NE(eventIdOf(tagId), 977u);
        EXPECT_TRUE(created.test(eventIdOf(tagId)));
        ASSERT_TRUE(eventOf(tagId));
        EXPECT_EQ(eventOf(tagId)->recurrencePattern().type(), RecurrenceType::Daily);
    }
}

TEST_F(ScheduleBuilderTest, RhythmTagsEachGetADailyEventWithAnAutoEnd)
{
    std::uint32_t setId = 0, dawn = 0, noon = 0;
    edit([&] {
        setId = addSet<TwentyFourHourRhythmTagSet>(dbId);
        dawn = addTimeTag(setId, AstronomicalEvent::CivilDawn, -10);
        noon = addTimeTag(setId, AstronomicalEvent::FixedTime, 0, QTime(12, 0));
    });
    EXPECT_EQ(build(setId).count(), 2u);
    EXPECT_EQ(eventOf(dawn)->extent().getStartAstroTime(),
              Scheduling::AstroTime(AstroType::CivilDawn, -600));
    EXPECT_EQ(eventOf(noon)->extent().getStartTime(), QTime(12, 0));
    // An end the user gave the event goes back to Auto on the next build.
    edit([&] {
        Archive::ObjectPtr<Tovik::SchedulingEvent>::edit(eventIdOf(noon))->extent().setDuration(60);
    });
    EXPECT_TRUE(build(setId).none());
    for (const std::uint32_t tag : {dawn, noon}) {
        EXPECT_EQ(eventOf(tag)->extent().getEndType(), EventEndType::Auto);
        EXPECT_EQ(eventOf(tag)->recurrencePattern().type(), RecurrenceType::Daily);
        EXPECT_EQ(eventOf(tag)->extent().getStartDate(), QDate(2000, 1, 1));
    }
}

TEST_F(ScheduleBuilderTest, TypeOfDayTagsGetWeeklyDayLongEvents)
{
    std::uint32_t setId = 0, weekend = 0, none = 0;
    edit([&] {
        setId = addSet<TypeOfDayTagSet>(dbId);
        Archive::ObjectPtr<TypeOfDayTagSet>::edit(setId)->setUpdateTime(QTime(4, 0));
        weekend = addTag<DaysOfWeekTag>(
            setId,
            [](DaysOfWeekTag& tag) {
                tag.setDay(1, true); // Monday
                tag.setDay(0, true); // Sunday
            },
            dbId);
        none = addTag<DaysOfWeekTag>(
            setId, [](DaysOfWeekTag&) {}, dbId);
    });
    EXPECT_EQ(build(setId).count(), 2u);
    const auto event = eventOf(weekend);
    EXPECT_EQ(event->recurrencePattern().type(), RecurrenceType::Weekly);
    EXPECT_EQ(event->recurrencePattern().getDayFlags(), 0x41);
    EXPECT_EQ(event->extent().getDuration(), 86400);
    EXPECT_EQ(event->extent().getStartTime(), QTime(4, 0));
    EXPECT_EQ(eventOf(none)->recurrencePattern().type(), RecurrenceType::Weekly);
    EXPECT_EQ(eventOf(none)->recurrencePattern().getDayFlags(), 0);

    // A changed weekday and update time are rewritten; the start date the user moved stays.
    edit([&] {
        Archive::ObjectPtr<TypeOfDayTagSet>::edit(setId)->setUpdateTime(QTime(5, 0));
        Archive::ObjectPtr<DaysOfWeekTag>::edit(weekend)->setDay(1, false);
        Archive::ObjectPtr<Tovik::SchedulingEvent>::edit(eventIdOf(weekend))
            ->extent()
            .setStartDate(QDate(2000, 1, 2));
    });
    EXPECT_TRUE(build(setId).none());
    EXPECT_EQ(eventOf(weekend)->recurrencePattern().getDayFlags(), 0x40);
    EXPECT_EQ(eventOf(weekend)->extent().getStartTime(), QTime(5, 0));
    EXPECT_EQ(eventOf(weekend)->extent().getStartDate(), QDate(2000, 1, 2));
    EXPECT_EQ(eventOf(weekend)->extent().getDuration(), 86400);
}

TEST_F(ScheduleBuilderTest, OpenPeriodsGetWeeklyEventsOnTheirStartDay)
{
    struct Case
    {
        std::uint8_t startDay;
        QTime start;
        std::uint8_t endDay;
        QTime end;
        QDate startDate;
        QDate endDate;
    };
    const Case cases[] = {
        {5, QTime(9, 0), 5, QTime(9, 0), QDate(2000, 1, 7), QDate(2000, 1, 14)},
        {5, QTime(9, 0), 5, QTime(17, 0), QDate(2000, 1, 7), QDate(2000, 1, 7)},
        {6, QTime(22, 0), 0, QTime(2, 0), QDate(2000, 1, 1), QDate(2000, 1, 2)},
        {1, QTime(8, 0), 3, QTime(2, 0), QDate(2000, 1, 3), QDate(2000, 1, 5)},
    };
    std::uint32_t setId = 0, openTag = 0;
    edit([&] {
        setId = addSet<OpeningTimesTagSet>(dbId);
        addTag<Tag>(
            setId, [](Tag&) {}, dbId);
        openTag = addTag<ComplexScheduleTag>(
            setId, [](ComplexScheduleTag&) {}, dbId);
        auto set = Archive::ObjectPtr<OpeningTimesTagSet>::edit(setId);
        for (const Case& c : cases)
            set->addOpenPeriod(c.startDay, c.start, c.endDay, c.end);
    });
    EXPECT_EQ(build(setId).count(), 4u);
    const auto set = Archive::ConstObjectPtr<OpeningTimesTagSet>::find(setId);
    const auto tag = Archive::ConstObjectPtr<ComplexScheduleTag>::find(openTag);
    ASSERT_EQ(set->openPeriods().size(), 4u);
    ASSERT_EQ(tag->scheduledEventIds().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        const std::uint32_t id = set->openPeriods()[i].id;
        EXPECT_EQ(tag->scheduledEventIds()[i], id);
        const auto event = Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(id);
        ASSERT_TRUE(event) << i;
        EXPECT_EQ(event->targetId(), openTag);
        EXPECT_EQ(event->extent().getStartDate(), c.startDate) << i;
        EXPECT_EQ(event->extent().getStartTime(), c.start) << i;
        EXPECT_EQ(event->extent().getEndDate(), c.endDate) << i;
        EXPECT_EQ(event->extent().getEndTime(), c.end) << i;
        EXPECT_EQ(event->recurrencePattern().type(), RecurrenceType::Weekly);
        EXPECT_EQ(event->recurrencePattern().getDayFlags(),
                  c.startDay == 0 ? 0x40 : 1 << (c.startDay - 1))
            << i;
    }
    EXPECT_TRUE(build(setId).none());
}

TEST_F(ScheduleBuilderTest, SeasonsRunFromTheirDateToTheNextAtTheUpdateTime)
{
    std::uint32_t setId = 0, spring = 0, summer = 0, winter = 0, late = 0;
    edit([&] {
        setId = addSet<SeasonTagSet>(dbId);
        Archive::ObjectPtr<SeasonTagSet>::edit(setId)->setUpdateTime(QTime(3, 0));
        summer = addSeasonTag(setId, 21, 6);
        spring = addSeasonTag(setId, 21, 3);
        winter = addSeasonTag(setId, 21, 12);
        late = addSeasonTag(setId, 21, 6);
    });
    EXPECT_EQ(build(setId).count(), 3u);
    EXPECT_EQ(eventIdOf(late), noId);
    const struct
    {
        std::uint32_t tag;
        QDate from;
        QDate to;
    } expected[] = {{spring, {2000, 3, 21}, {2000, 6, 21}},
                    {summer, {2000, 6, 21}, {2000, 12, 21}},
                    {winter, {2000, 12, 21}, {2001, 3, 21}}};
    for (const auto& e : expected) {
        const auto event = eventOf(e.tag);
        ASSERT_TRUE(event);
        EXPECT_EQ(event->extent().getStartDate(), e.from);
        EXPECT_EQ(event->extent().getEndDate(), e.to);
        EXPECT_EQ(event->extent().getStartTime(), QTime(3, 0));
        EXPECT_EQ(event->extent().getEndTime(), QTime(3, 0));
        EXPECT_EQ(event->recurrencePattern().type(), RecurrenceType::Yearly);
    }
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(setId);
    ScheduleBuilder builder;
    EXPECT_EQ(builder.nextSeasonTag(*tagSet, winter), spring);
    EXPECT_EQ(builder.nextSeasonTag(*tagSet, late), winter);
}

TEST_F(ScheduleBuilderTest, TimeIdOrdersDawnBeforeClockBeforeDusk)
{
    const TimeId sunrisePlusHour(std::uint8_t(0), std::chrono::minutes(60));
    EXPECT_EQ(sunrisePlusHour.time, QTime(7, 0));
    EXPECT_EQ(sunrisePlusHour.rank, 1);
    EXPECT_TRUE(sunrisePlusHour < TimeId(QTime(7, 0)));
    EXPECT_FALSE(TimeId(QTime(7, 0)) < sunrisePlusHour);
    EXPECT_EQ(TimeId(std::uint8_t(1), std::chrono::minutes(-15)).time, QTime(17, 45));
    EXPECT_TRUE(TimeId(QTime(18, 0)) < TimeId(std::uint8_t(1), std::chrono::minutes(0)));
    EXPECT_TRUE(TimeId(QTime()) < TimeId(QTime(0, 0)));
    EXPECT_EQ(TimeId(std::uint8_t(2), std::chrono::minutes(0)).rank, -128);
}

TEST_F(ScheduleBuilderTest, NextTagByTimeWrapsAndSharesEqualTimes)
{
    std::uint32_t setId = 0, evening = 0, morning = 0, noon = 0, alsoNoon = 0, single = 0, only = 0;
    edit([&] {
        setId = addSet<TwentyFourHourRhythmTagSet>(dbId);
        evening = addTimeTag(setId, AstronomicalEvent::Sunset);
        morning = addTimeTag(setId, AstronomicalEvent::Sunrise);
        noon = addTimeTag(setId, AstronomicalEvent::FixedTime, 0, QTime(12, 0));
        alsoNoon = addTimeTag(setId, AstronomicalEvent::FixedTime, 0, QTime(12, 0));
        single = addSet<TwentyFourHourRhythmTagSet>(dbId);
        only = addTimeTag(single, AstronomicalEvent::FixedTime, 0, QTime(9, 0));
    });
    const ScheduleBuilder builder;
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(setId);
    EXPECT_EQ(builder.nextTagByTime(*tagSet, morning), noon);
    EXPECT_EQ(builder.nextTagByTime(*tagSet, noon), evening);
    EXPECT_EQ(builder.nextTagByTime(*tagSet, alsoNoon), evening);
    EXPECT_EQ(builder.nextTagByTime(*tagSet, evening), morning);
    EXPECT_EQ(builder.nextTagByTime(*tagSet, only), noId);
    EXPECT_EQ(builder.nextTagByTime(*Archive::ConstObjectPtr<TagSet>::find(single), only), only);
}

TEST_F(ScheduleBuilderTest, OnlyTheProjectDatabaseTellsTheUsageTracker)
{
    const int other = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                                projectKindTable().data());
    const auto before = OperationsTest::snapshotTagUsage();
    std::uint32_t otherSet = 0, otherTag = 0;
    {
        Archive::EditTransaction transaction(other);
        otherSet = addSet<TwentyFourHourRhythmTagSet>(other);
        otherTag = addTimeTag(otherSet, AstronomicalEvent::FixedTime, 0, QTime(8, 0), other);
        transaction.commit();
    }
    EXPECT_EQ(build(otherSet, other).count(), 1u);
    EXPECT_NE(eventIdOf(otherTag, other), noId);
    EXPECT_TRUE(OperationsTest::snapshotTagUsage() == before);
    Archive::Database::destroy(other);

    std::uint32_t setId = 0;
    edit([&] {
        setId = addSet<TwentyFourHourRhythmTagSet>(dbId);
        addTimeTag(setId, AstronomicalEvent::FixedTime, 0, QTime(8, 0));
    });
    build(setId);
    EXPECT_FALSE(OperationsTest::snapshotTagUsage() == before);
}

TEST_F(ScheduleBuilderTest, AFullScheduleLeavesTheBuilderAndRollsBack)
{
    std::uint32_t setId = 0, tagId = 0;
    edit([&] {
        for (int i = 0; i < 1000; ++i)
            TovikOperations::createSchedule();
        setId = addSet<TwentyFourHourRhythmTagSet>(dbId);
        tagId = addTimeTag(setId, AstronomicalEvent::FixedTime, 0, QTime(8, 0));
    });
    try {
        Archive::EditTransaction transaction(dbId);
        ScheduleBuilder(0).buildTagSet(setId);
        transaction.commit();
        FAIL() << "no exception";
    } catch (const Archive::archive_exception& error) {
        EXPECT_EQ(error.code, Archive::ErrorCode::AllocationFailedOnAdd);
        EXPECT_EQ(Archive::errorText(error.code), "ID allocation failed on add");
    }
    EXPECT_EQ(eventIdOf(tagId), noId);
}

TEST_F(ScheduleBuilderTest, TheServiceBuildsInTheNamedDatabase)
{
    TovikOperations::ScheduleBuilderService service;
    ScheduleBuilderAccess::setInstance(&service);
    std::uint32_t setId = 0, day = 0;
    edit([&] {
        setId = addSet<DayNightTagSet>(dbId);
        addTimeTag(setId, AstronomicalEvent::Sunset);
        day = addTimeTag(setId, AstronomicalEvent::Sunrise);
        ScheduleBuilderAccess::buildInstalled(setId, 0);
    });
    ScheduleBuilderAccess::setInstance(nullptr);
    EXPECT_TRUE(eventOf(day));
}

TEST_F(ScheduleBuilderTest, NewDefaultTagSetsGetTheirEventsThroughTheInstalledService)
{
    TovikOperations::ScheduleBuilderService service;
    ScheduleBuilderAccess::setInstance(&service);
    const OperationsTest::DialEdition edition;
    std::uint32_t dayNight = 0, rhythm = 0;
    edit([&] {
        dayNight = TagSetBuilder(edition, dbId).build(TagSet::Type::DayNight)->id;
        rhythm = TagSetBuilder(edition, dbId).build(TagSet::Type::TwentyFourHourRhythm)->id;
    });
    ScheduleBuilderAccess::setInstance(nullptr);
    const auto daySet = Archive::ConstObjectPtr<TagSet>::find(dayNight);
    const auto daytime = eventOf(daySet->tagAt(1));
    ASSERT_TRUE(daytime);
    EXPECT_EQ(daytime->extent().getStartAstroTime().event, AstroType::Sunrise);
    EXPECT_EQ(daytime->extent().getEndAstroTime().event, AstroType::Sunset);
    EXPECT_EQ(eventIdOf(daySet->tagAt(0)), noId);
    const auto rhythmSet = Archive::ConstObjectPtr<TagSet>::find(rhythm);
    for (const std::uint32_t tagId : rhythmSet->tagIds()) {
        ASSERT_TRUE(eventOf(tagId)) << tagId;
        EXPECT_EQ(eventOf(tagId)->recurrencePattern().type(), RecurrenceType::Daily);
        EXPECT_EQ(eventOf(tagId)->targetId(), tagId);
    }
}

} // namespace
