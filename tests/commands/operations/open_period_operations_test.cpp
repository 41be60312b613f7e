// Open periods of an opening-times set added, deleted, re-timed and moved, with their events, the
// open tag's event list and the usage records; times checked against hand-worked ones.
#include "operations/dial_edition.h"
#include "operations/operations_project.h"
#include "operations/schedule_builder_double.h"
#include "tag_usage_snapshot.h"

#include "commands/operations/open_period_operations.h"
#include "commands/operations/tag_set_operations.h"

#include "model/complex_schedule_tag.h"
#include "model/opening_times_tag_set.h"

#include <string>
#include <vector>

namespace {

using OperationsTest::ScheduleBuilderDouble;

constexpr std::uint8_t sunday = 0, monday = 1, tuesday = 2, wednesday = 3, thursday = 4, friday = 5,
                       saturday = 6;

std::string describe(const OpenPeriodTimes& period)
{
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return std::string(days[period.startDay]) + ' ' +
           period.startTime.toString(QStringLiteral("hh:mm")).toStdString() + " - " +
           days[period.endDay] + ' ' +
           period.endTime.toString(QStringLiteral("hh:mm")).toStdString();
}

class OpenPeriodOperationsTest : public OperationsTest::ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        edit(
            [&] { tagSetId = TovikOperations::createTagSet(TagSet::Type::OpeningTimes, edition); });
    }

    Archive::ConstObjectPtr<OpeningTimesTagSet> tagSet() const
    {
        return Archive::ConstObjectPtr<OpeningTimesTagSet>::find(tagSetId);
    }
    std::vector<std::uint32_t> periodEvents() const
    {
        std::vector<std::uint32_t> ids;
        for (const OpenPeriod& period : tagSet()->openPeriods())
            ids.push_back(period.id);
        return ids;
    }
    std::vector<std::uint32_t> openTagEvents() const
    {
        return Archive::ConstObjectPtr<ComplexScheduleTag>::find(tagSet()->tagAt(1))
            ->scheduledEventIds();
    }
    const OpenPeriod& periodOf(std::uint32_t eventId) const
    {
        // The set stays alive in the committed array while the test reads it.
        committed = tagSet();
        return *committed->findEntry(eventId);
    }

    // A period added and given its event, as the open-period page does; its event id.
    std::uint32_t addBuiltPeriod(const OpenPeriodTimes& times)
    {
        edit([&] {
            TovikOperations::addOpenPeriod(times, tagSetId);
            builder.buildTagSet(tagSetId, 0);
        });
        return builder.createdEvents.back();
    }

    const OperationsTest::DialEdition edition;
    ScheduleBuilderDouble builder;
    std::uint32_t tagSetId = Archive::INVALID_OBJECT;
    mutable Archive::ConstObjectPtr<OpeningTimesTagSet> committed;
};

struct PeriodMoveCase
{
    OpenPeriodTimes period;
    std::uint8_t day;
    QTime time;
    const char* expected;
};

TEST_F(OpenPeriodOperationsTest, MovesKeepTheLength)
{
    const std::vector<PeriodMoveCase> cases = {
        {{monday, QTime(9, 0), monday, QTime(17, 0)},
         tuesday,
         QTime(20, 0),
         "Tue 20:00 - Wed 04:00"},
        {{monday, QTime(22, 0), tuesday, QTime(2, 0)},
         monday,
         QTime(22, 0),
         "Mon 22:00 - Tue 02:00"},
        {{monday, QTime(22, 0), tuesday, QTime(2, 0)},
         saturday,
         QTime(23, 0),
         "Sat 23:00 - Sun 03:00"},
        // A period that ends where it starts lasts a week, wherever it goes.
        {{monday, QTime(9, 0), monday, QTime(9, 0)},
         thursday,
         QTime(13, 30),
         "Thu 13:30 - Thu 13:30"},
        // Friday 17:00 to Monday 09:00 is 64 hours: from Sunday noon to Wednesday 04:00.
        {{friday, QTime(17, 0), monday, QTime(9, 0)},
         sunday,
         QTime(12, 0),
         "Sun 12:00 - Wed 04:00"},
    };
    for (const PeriodMoveCase& move : cases) {
        const std::uint32_t eventId = addBuiltPeriod(move.period);
        const auto buildsBefore = builder.builds.size();
        edit([&] { TovikOperations::moveOpenPeriod(eventId, move.day, move.time, tagSetId); });
        const OpenPeriod& moved = periodOf(eventId);
        EXPECT_EQ(describe(moved), move.expected) << describe(move.period);
        EXPECT_EQ(moved.duration(), move.period.duration());
        // The period's event follows it.
        EXPECT_EQ(builder.builds.size(), buildsBefore + 1);
        EXPECT_EQ(builder.builds.back(), (std::pair<std::uint32_t, int>(tagSetId, 0)));
    }
}

TEST_F(OpenPeriodOperationsTest, StartAndEndAreSetOnTheirOwn)
{
    const std::uint32_t eventId = periodEvents()[2];
    const auto buildsBefore = builder.builds.size();
    edit([&] { TovikOperations::setOpenPeriodStart(eventId, tuesday, QTime(7, 15), tagSetId); });
    EXPECT_EQ(describe(periodOf(eventId)), "Tue 07:15 - Wed 17:00");
    edit([&] { TovikOperations::setOpenPeriodEnd(eventId, thursday, QTime(1, 0), tagSetId); });
    EXPECT_EQ(describe(periodOf(eventId)), "Tue 07:15 - Thu 01:00");
    EXPECT_EQ(periodOf(eventId).id, eventId);
    EXPECT_EQ(builder.builds.size(), buildsBefore + 2);
    // The other periods are untouched.
    EXPECT_EQ(describe(periodOf(periodEvents()[1])), "Tue 09:00 - Tue 17:00");
}

TEST_F(OpenPeriodOperationsTest, DeletingTakesThePeriodItsEventAndItsIdFromOpen)
{
    const std::vector<std::uint32_t> before = periodEvents();
    ASSERT_EQ(before.size(), 5u);
    ASSERT_EQ(openTagEvents(), before);
    const std::uint32_t gone = before[2];
    edit([&] { TovikOperations::deleteOpenPeriod(gone, tagSetId); });
    const std::vector<std::uint32_t> kept = {before[0], before[1], before[3], before[4]};
    EXPECT_EQ(periodEvents(), kept);
    EXPECT_EQ(openTagEvents(), kept);
    EXPECT_FALSE(Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(gone));
    for (const std::uint32_t id : kept)
        EXPECT_TRUE(Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(id));
    EXPECT_EQ(describe(periodOf(before[3])), "Thu 09:00 - Thu 17:00");
    const bitvector events = UsageTracker::getEventsForTag(tagSet()->tagAt(1));
    EXPECT_FALSE(events.test(gone));
    EXPECT_EQ(events.count(), 4u);
    // The records are what a rebuild of the project makes.
    const OperationsTest::TagUsageSnapshot made = OperationsTest::snapshotTagUsage();
    rebuildUsage();
    EXPECT_TRUE(made == OperationsTest::snapshotTagUsage());
}

TEST_F(OpenPeriodOperationsTest, DeletingAnUnknownEventLeavesThePeriods)
{
    const std::vector<std::uint32_t> before = periodEvents();
    edit([&] { TovikOperations::deleteOpenPeriod(900, tagSetId); });
    EXPECT_EQ(periodEvents(), before);
    EXPECT_EQ(openTagEvents(), before);
    EXPECT_EQ(Archive::objectCount(52), 5u);
}

TEST_F(OpenPeriodOperationsTest, ANewPeriodHasNoEventUntilTheBuilderRuns)
{
    const auto buildsBefore = builder.builds.size();
    edit([&] {
        TovikOperations::addOpenPeriod({saturday, QTime(10, 0), saturday, QTime(14, 0)}, tagSetId);
    });
    ASSERT_EQ(tagSet()->openPeriods().size(), 6u);
    const OpenPeriod& added = tagSet()->openPeriods().back();
    EXPECT_EQ(added.id, OpenPeriod::noEvent);
    EXPECT_EQ(describe(added), "Sat 10:00 - Sat 14:00");
    EXPECT_EQ(builder.builds.size(), buildsBefore);
    EXPECT_EQ(openTagEvents().size(), 5u);
}

TEST_F(OpenPeriodOperationsTest, AnEventWithoutPeriodIsAnInternalError)
{
    EXPECT_DEATH(edit([&] { TovikOperations::moveOpenPeriod(900, monday, QTime(8, 0), tagSetId); }),
                 "Assert: 'pOpenPeriod' is FALSE");
    EXPECT_DEATH(
        edit([&] { TovikOperations::setOpenPeriodEnd(900, monday, QTime(8, 0), tagSetId); }),
        "Assert: 'pOpenPeriod' is FALSE");
}

TEST_F(OpenPeriodOperationsTest, ASetThatIsNotOpeningTimesIsRefused)
{
    std::uint32_t occupancy = Archive::INVALID_OBJECT;
    edit([&] { occupancy = TovikOperations::createTagSet(TagSet::Type::Occupancy, edition); });
    EXPECT_THROW(
        edit([&] {
            TovikOperations::addOpenPeriod({monday, QTime(9, 0), monday, QTime(10, 0)}, occupancy);
        }),
        Archive::archive_exception);
}

} // namespace
