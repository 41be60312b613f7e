// Scheduling events made, moved as a whole and by occurrence, started one occurrence later and
// cut into one-off events; weekly series with counts, exceptions and ends on the next day, sun
// times of a fixed site; dates checked against hand-worked ones.
#include "operations/operations_project.h"
#include "tag_usage_snapshot.h"

#include "commands/operations/schedule_operations.h"

#include "operations/schedule_event_removal.h"

#include "scheduling/event/recurrence_flags.h"
#include "scheduling/event/series_dates.h"
#include "scheduling/scheduling_event.h"

#include "support/fixed_sun_times.h"

#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include <climits>
#include <stdexcept>

namespace {

using Scheduling::AstroTime;
using Scheduling::AstroType;
using Scheduling::EventEndType;
using Scheduling::Extent;

// Mondays of March 2031 onwards; 10 weekly occurrences from 3 March end on 5 May.
const QDate firstMonday(2031, 3, 3);
const QDate secondMonday(2031, 3, 10);
const QDate thirdMonday(2031, 3, 17);
const QDate tenthMonday(2031, 5, 5);
constexpr std::uint32_t tagKind = 47;
constexpr std::uint32_t ownerTag = 5;

QDateTime wallClock(const QDate& date, const QTime& time)
{
    return QDateTime(date, time, Qt::UTC);
}

Extent timedExtent(const QDate& date, const QTime& start)
{
    Extent extent;
    extent.setStartDate(date);
    extent.setStartTime(start);
    return extent;
}

class ScheduleOperationsTest : public OperationsTest::ProjectTest
{
protected:
    void TearDown() override
    {
        TovikOperations::setSiteSunTimesFactory(nullptr);
        ProjectTest::TearDown();
    }

    // An event of tag 5 with the extent, registered as the project registers its events.
    std::uint32_t addEvent(const Extent& extent, bool weeklyOnMondays = false, int count = -1)
    {
        std::uint32_t id = Archive::INVALID_OBJECT;
        edit([&] {
            auto event = TovikOperations::createSchedule();
            event->setTargetType(tagKind);
            event->setTargetId(ownerTag);
            event->setExtent(extent);
            if (weeklyOnMondays) {
                Scheduling::RecurrencePattern pattern;
                pattern.makeWeekly(Scheduling::DayFlags::Monday);
                event->setRecurrencePattern(pattern);
            }
            if (count > 0)
                event->recurrenceEnd().setCount(count);
            PendaxOperations::registerScheduleEvent(*event);
            id = event->id;
        });
        return id;
    }

    static Archive::ConstObjectPtr<Tovik::SchedulingEvent> event(std::uint32_t id)
    {
        return Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(id);
    }

    QList<QDate> datesOf(std::uint32_t id) { return Scheduling::seriesDates(*event(id), sun, 20); }

    std::uint32_t editInstance(std::uint32_t id, const QDate& date)
    {
        std::uint32_t result = Archive::INVALID_OBJECT;
        edit([&] { result = TovikOperations::editEventInstance(id, date); });
        return result;
    }

    void useSiteSunTimes()
    {
        TovikOperations::setSiteSunTimesFactory([] { return std::make_unique<FixedSunTimes>(); });
    }

    FixedSunTimes sun;
};

TEST_F(ScheduleOperationsTest, ANewEventIsEmptyAndActivatesNothing)
{
    const int other = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                                projectKindTable().data());
    for (const int db : {dbId, other}) {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        {
            Archive::EditTransaction transaction(db);
            id = TovikOperations::createSchedule(db)->id;
            transaction.commit();
        }
        const auto made = Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(id, db);
        ASSERT_TRUE(made) << db;
        EXPECT_TRUE(made->extent().isNull());
        EXPECT_FALSE(made->recurrencePattern().isRecurring());
        EXPECT_EQ(made->recurrencePattern().getInterval(), 1);
        EXPECT_EQ(made->recurrenceEnd().getType(), Scheduling::RecurrenceEndType::Forever);
        EXPECT_EQ(made->recurrenceEnd().getCount(), -1);
        EXPECT_TRUE(made->exceptions().empty());
        EXPECT_TRUE(made->modifications().empty());
        EXPECT_EQ(made->targetId(), Archive::INVALID_OBJECT);
        EXPECT_EQ(made->targetType(), Archive::INVALID_OBJECT);
    }
    Archive::Database::destroy(other);
}

struct EventMoveCase
{
    const char* label;
    Extent extent;
    EventEndType endType;
    std::int64_t duration;
};

Extent withDateTimeEnd(Extent extent, const QDate& date, const QTime& time)
{
    extent.setEndDateTime(wallClock(date, time));
    return extent;
}

Extent withDuration(Extent extent, std::int64_t seconds)
{
    extent.setDuration(seconds);
    return extent;
}

TEST_F(ScheduleOperationsTest, AMovedEventStartsAtAFixedTimeAndKeepsItsLength)
{
    // The night of 10 June: sunset 21:30, sunrise on the 11th 04:45, 7 h 15 min.
    const QDate night(2031, 6, 10);
    sun.setTime(night, AstroType::Sunset, QTime(21, 30));
    sun.setTime(night.addDays(1), AstroType::Sunrise, QTime(4, 45));
    Extent sunsetToSunrise;
    sunsetToSunrise.setStartDate(night);
    sunsetToSunrise.setStartAstroTime(AstroTime(AstroType::Sunset, 0));
    sunsetToSunrise.setEndDate(night.addDays(1));
    sunsetToSunrise.setEndAstroTime(AstroTime(AstroType::Sunrise, 0));

    const std::vector<EventMoveCase> cases = {
        {"sunset to sunrise", sunsetToSunrise, EventEndType::Duration, 26100},
        // 09:00 to 02:00 the next day: 17 hours.
        {"date and time",
         withDateTimeEnd(timedExtent(night, QTime(9, 0)), night.addDays(1), QTime(2, 0)),
         EventEndType::Duration, 61200},
        {"duration", withDuration(timedExtent(night, QTime(10, 0)), 3600), EventEndType::Duration,
         3600},
        {"auto", timedExtent(night, QTime(10, 0)), EventEndType::Auto, 0},
    };
    const QDateTime target = wallClock(QDate(2031, 6, 20), QTime(22, 0));
    for (const EventMoveCase& move : cases) {
        const std::uint32_t id = addEvent(move.extent);
        edit([&] { TovikOperations::moveEvent(id, target, sun); });
        const Extent& moved = event(id)->extent();
        EXPECT_EQ(moved.getStartTimeType(), Scheduling::TimeType::Time) << move.label;
        EXPECT_EQ(moved.getStartDate(), target.date()) << move.label;
        EXPECT_EQ(moved.getStartTime(), QTime(22, 0)) << move.label;
        EXPECT_EQ(moved.getEndType(), move.endType) << move.label;
        EXPECT_EQ(moved.getDuration(), move.duration) << move.label;
    }
}

TEST_F(ScheduleOperationsTest, AMovedOccurrenceBecomesAModificationOfItsSeriesDate)
{
    // Mondays 22:00 until sunrise (06:00) the next day.
    Extent extent = timedExtent(firstMonday, QTime(22, 0));
    extent.setEndDate(firstMonday.addDays(1));
    extent.setEndAstroTime(AstroTime(AstroType::Sunrise, 0));
    const std::uint32_t id = addEvent(extent, true);
    const QDateTime target = wallClock(thirdMonday.addDays(1), QTime(19, 0));
    edit([&] { TovikOperations::moveEventOccurrence(id, thirdMonday, target, sun); });

    const auto moved = event(id);
    EXPECT_EQ(moved->extent(), extent);
    ASSERT_EQ(moved->modifications().size(), 1u);
    const Extent* modified = moved->findModification(thirdMonday);
    ASSERT_NE(modified, nullptr);
    EXPECT_EQ(modified->getStartDate(), thirdMonday.addDays(1));
    EXPECT_EQ(modified->getStartTime(), QTime(19, 0));
    // The length of that night's occurrence: 22:00 to 06:00.
    EXPECT_EQ(modified->getEndType(), EventEndType::Duration);
    EXPECT_EQ(modified->getDuration(), 8 * 3600);
    const auto instance = moved->getInstance(thirdMonday.addDays(1));
    EXPECT_EQ(instance.second, thirdMonday);
}

TEST_F(ScheduleOperationsTest, EditingTheFirstOfTenMondaysStartsTheSeriesAWeekLater)
{
    const std::uint32_t id =
        addEvent(withDuration(timedExtent(firstMonday, QTime(10, 0)), 3600), true, 10);
    ASSERT_EQ(datesOf(id).size(), 10);
    const std::uint32_t oneOff = editInstance(id, firstMonday);
    ASSERT_NE(oneOff, id);

    const auto series = event(id);
    EXPECT_EQ(series->extent().getStartDate(), secondMonday);
    EXPECT_EQ(series->recurrenceEnd().getCount(), 9);
    const QList<QDate> dates = datesOf(id);
    ASSERT_EQ(dates.size(), 9);
    EXPECT_EQ(dates.first(), secondMonday);
    EXPECT_EQ(dates.last(), tenthMonday);
    EXPECT_TRUE(series->exceptions().empty());

    const auto single = event(oneOff);
    EXPECT_FALSE(single->recurrencePattern().isRecurring());
    EXPECT_EQ(single->extent(), withDuration(timedExtent(firstMonday, QTime(10, 0)), 3600));
    EXPECT_EQ(single->targetType(), tagKind);
    EXPECT_EQ(single->targetId(), ownerTag);
}

TEST_F(ScheduleOperationsTest, EditingTheThirdMondayCutsItOut)
{
    const Extent extent = withDuration(timedExtent(firstMonday, QTime(10, 0)), 3600);
    const std::uint32_t id = addEvent(extent, true, 10);
    const std::uint32_t oneOff = editInstance(id, thirdMonday);

    const auto series = event(id);
    EXPECT_EQ(series->extent(), extent);
    EXPECT_EQ(series->recurrenceEnd().getCount(), 10);
    EXPECT_EQ(series->exceptions(),
              (Scheduling::EventSeries::ExceptionSet{{thirdMonday, thirdMonday}}));
    const QList<QDate> dates = datesOf(id);
    EXPECT_FALSE(dates.contains(thirdMonday));
    EXPECT_EQ(dates.last(), tenthMonday);
    EXPECT_EQ(event(oneOff)->extent(), withDuration(timedExtent(thirdMonday, QTime(10, 0)), 3600));
}

TEST_F(ScheduleOperationsTest, AOneOffEventIsEditedItself)
{
    const Extent extent = withDuration(timedExtent(firstMonday, QTime(10, 0)), 3600);
    const std::uint32_t id = addEvent(extent);
    const auto sequence = event(id).sequence();
    EXPECT_EQ(editInstance(id, firstMonday), id);
    EXPECT_EQ(editInstance(id, thirdMonday), id);
    EXPECT_EQ(Archive::objectCount(52), 1u);
    EXPECT_EQ(event(id).sequence(), sequence);
    EXPECT_EQ(event(id)->extent(), extent);
}

TEST_F(ScheduleOperationsTest, ACutOutThatEndsTheNextDayEndsTheDayAfterItsDate)
{
    // Fridays 22:00 to Saturdays 02:00, and sunset to the next sunrise.
    const QDate firstFriday(2031, 3, 7);
    Extent toTwo = withDateTimeEnd(timedExtent(firstFriday, QTime(22, 0)), firstFriday.addDays(1),
                                   QTime(2, 0));
    Extent overnight;
    overnight.setStartDate(firstFriday);
    overnight.setStartAstroTime(AstroTime(AstroType::Sunset, 600));
    overnight.setEndDate(firstFriday.addDays(1));
    overnight.setEndAstroTime(AstroTime(AstroType::Sunrise, -600));
    for (const Extent& extent : {toTwo, overnight}) {
        std::uint32_t id = Archive::INVALID_OBJECT;
        edit([&] {
            auto series = TovikOperations::createSchedule();
            series->setExtent(extent);
            Scheduling::RecurrencePattern pattern;
            pattern.makeWeekly(Scheduling::DayFlags::Friday);
            series->setRecurrencePattern(pattern);
            id = series->id;
        });
        const QDate date = firstFriday.addDays(14);
        const auto cut = event(editInstance(id, date))->extent();
        EXPECT_EQ(cut.getStartDate(), date);
        EXPECT_EQ(cut.getEndType(), extent.getEndType());
        EXPECT_EQ(cut.getEndDate(), date.addDays(1));
        EXPECT_EQ(cut.getStartTime(), extent.getStartTime());
        EXPECT_EQ(cut.getStartAstroTime(), extent.getStartAstroTime());
        EXPECT_EQ(cut.getEndTime(), extent.getEndTime());
        EXPECT_EQ(cut.getEndAstroTime(), extent.getEndAstroTime());
        EXPECT_EQ(cut.getDurationSeconds(sun), extent.getDurationSeconds(sun));
    }
}

TEST_F(ScheduleOperationsTest, DroppingTheFirstMovesAnEndDateAlong)
{
    // Mondays 22:00 to Tuesdays 02:00, for ever.
    const Extent extent = withDateTimeEnd(timedExtent(firstMonday, QTime(22, 0)),
                                          firstMonday.addDays(1), QTime(2, 0));
    const std::uint32_t id = addEvent(extent, true);
    edit([&] {
        TovikOperations::deleteFirstInstance(*Archive::editObject<Tovik::SchedulingEvent>(id), sun);
    });
    const Extent& moved = event(id)->extent();
    EXPECT_EQ(moved.getStartDate(), secondMonday);
    EXPECT_EQ(moved.getFixedEndDateTime(), QDateTime(secondMonday.addDays(1), QTime(2, 0)));
    EXPECT_EQ(moved.getDurationSeconds(sun), 4 * 3600);
    EXPECT_EQ(event(id)->recurrenceEnd().getType(), Scheduling::RecurrenceEndType::Forever);
}

TEST_F(ScheduleOperationsTest, AStartThatThePatternSkipsMovesToTheFirstOccurrence)
{
    // Starting on a Tuesday, on Mondays: the first occurrence after the start is 10 March.
    const std::uint32_t id =
        addEvent(withDuration(timedExtent(firstMonday.addDays(1), QTime(10, 0)), 3600), true, 3);
    edit([&] {
        TovikOperations::deleteFirstInstance(*Archive::editObject<Tovik::SchedulingEvent>(id), sun);
    });
    EXPECT_EQ(event(id)->extent().getStartDate(), secondMonday);
    EXPECT_EQ(event(id)->recurrenceEnd().getCount(), 2);
}

struct LastOccurrenceCase
{
    const char* label;
    int count;
    QDate until;
};

TEST_F(ScheduleOperationsTest, TheLastOccurrenceIsNotDroppedAndNothingChanges)
{
    const Extent extent = withDuration(timedExtent(firstMonday, QTime(10, 0)), 3600);
    const std::vector<LastOccurrenceCase> cases = {
        {"count of one", 1, QDate()},
        {"until its start date", -1, firstMonday},
    };
    for (const LastOccurrenceCase& last : cases) {
        const std::uint32_t id = addEvent(extent, true, last.count);
        if (last.until.isValid()) {
            edit([&] {
                Archive::editObject<Tovik::SchedulingEvent>(id)->recurrenceEnd().setEndDate(
                    last.until);
            });
        }
        const auto before = event(id);
        const auto events = Archive::objectCount(52);
        EXPECT_THROW(edit([&] {
                         TovikOperations::deleteFirstInstance(
                             *Archive::editObject<Tovik::SchedulingEvent>(id), sun);
                     }),
                     std::runtime_error)
            << last.label;
        EXPECT_THROW(editInstance(id, firstMonday), std::runtime_error) << last.label;
        const auto after = event(id);
        EXPECT_EQ(after.sequence(), before.sequence()) << last.label;
        EXPECT_EQ(after->extent(), extent);
        EXPECT_EQ(after->recurrenceEnd(), before->recurrenceEnd());
        EXPECT_EQ(Archive::objectCount(52), events);
    }
}

TEST_F(ScheduleOperationsTest, SunTimesOfTheSiteDecideWhetherASunsetSeriesGoesOn)
{
    Extent extent;
    extent.setStartDate(firstMonday);
    extent.setStartAstroTime(AstroTime(AstroType::Sunset, 0));
    extent.setDuration(3600);
    const std::uint32_t id = addEvent(extent, true);
    // Without the site's sun times no sunset is known, so no later occurrence is either.
    EXPECT_THROW(editInstance(id, firstMonday), std::runtime_error);
    useSiteSunTimes();
    const std::uint32_t oneOff = editInstance(id, firstMonday);
    EXPECT_EQ(event(id)->extent().getStartDate(), secondMonday);
    EXPECT_EQ(event(oneOff)->extent().getStartAstroTime(), AstroTime(AstroType::Sunset, 0));
}

TEST_F(ScheduleOperationsTest, CutOutEventsAreRecordedUnderTheirTag)
{
    const std::uint32_t id =
        addEvent(withDuration(timedExtent(firstMonday, QTime(10, 0)), 3600), true, 10);
    const std::uint32_t first = editInstance(id, firstMonday);
    const std::uint32_t third = editInstance(id, thirdMonday);
    const bitvector events = UsageTracker::getEventsForTag(ownerTag);
    EXPECT_TRUE(events.test(id));
    EXPECT_TRUE(events.test(first));
    EXPECT_TRUE(events.test(third));
    const OperationsTest::TagUsageSnapshot made = OperationsTest::snapshotTagUsage();
    rebuildUsage();
    EXPECT_TRUE(made == OperationsTest::snapshotTagUsage());
}

} // namespace
