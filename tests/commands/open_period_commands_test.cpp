// The open-period commands on an opening-times tag set: deletion of several periods with their
// events and the open tag's entries in one step, re-timing and shifting one period, each undone
// exactly; refusals of missing sets and periods and of days outside the week.
#include "operations/dial_edition.h"
#include "operations/operations_project.h"
#include "operations/schedule_builder_double.h"

#include "commands/open_period_commands.h"

#include "commands/operations/open_period_operations.h"
#include "commands/operations/tag_set_operations.h"

#include "model/complex_schedule_tag.h"
#include "model/opening_times_tag_set.h"

#include "scheduling/scheduling_event.h"

#include <QUndoStack>

#include <memory>
#include <vector>

namespace {

constexpr std::uint8_t mondayIndex = 1, tuesdayIndex = 2;

class OpenPeriodCommandsTest : public OperationsTest::ProjectTest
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
    std::vector<std::uint32_t> periodIds() const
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
    OpenPeriodTimes timesOf(std::uint32_t eventId) const
    {
        const auto set = tagSet();
        const OpenPeriod* period = set->findEntry(eventId);
        return period ? OpenPeriodTimes(*period) : OpenPeriodTimes();
    }
    std::uint32_t addBuiltPeriod(const OpenPeriodTimes& times)
    {
        edit([&] {
            TovikOperations::addOpenPeriod(times, tagSetId);
            builder.buildTagSet(tagSetId, 0);
        });
        return builder.createdEvents.back();
    }
    static bool eventExists(std::uint32_t id)
    {
        return bool(Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(id));
    }
    bool push(std::unique_ptr<ArchiveCommand> command)
    {
        if (!command->prepare())
            return false;
        stack.push(command.release());
        return true;
    }

    const OperationsTest::DialEdition edition;
    OperationsTest::ScheduleBuilderDouble builder;
    std::uint32_t tagSetId = Archive::INVALID_OBJECT;
    QUndoStack stack;
};

const OpenPeriodTimes mondayDay{mondayIndex, QTime(9, 0), mondayIndex, QTime(17, 0)};
const OpenPeriodTimes tuesdayEvening{tuesdayIndex, QTime(18, 0), tuesdayIndex, QTime(23, 0)};

TEST_F(OpenPeriodCommandsTest, DeletingTwoPeriodsIsOneStepThatUndoRestoresWithTheirIds)
{
    const std::uint32_t first = addBuiltPeriod(mondayDay);
    const std::uint32_t second = addBuiltPeriod(tuesdayEvening);
    const std::uint32_t kept = addBuiltPeriod({4, QTime(8, 0), 4, QTime(9, 0)});
    const auto tagEvents = openTagEvents();
    const auto allPeriods = periodIds();
    // The set's own periods, and the kept one, stay.
    std::vector<std::uint32_t> left;
    for (std::uint32_t period : allPeriods)
        if (period != first && period != second)
            left.push_back(period);
    bitvector periods(1000);
    periods.set(first);
    periods.set(second);
    auto command = std::make_unique<DeleteOpenPeriodCommand>(periods, tagSetId);
    EXPECT_EQ(command->text(), QStringLiteral("Delete open period"));
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(periodIds(), left);
    EXPECT_EQ(left.back(), kept);
    EXPECT_FALSE(eventExists(first));
    EXPECT_FALSE(eventExists(second));
    EXPECT_TRUE(eventExists(kept));
    EXPECT_EQ(openTagEvents(), left);

    stack.undo();
    EXPECT_EQ(periodIds(), allPeriods);
    EXPECT_TRUE(eventExists(first));
    EXPECT_TRUE(eventExists(second));
    EXPECT_EQ(openTagEvents(), tagEvents);
    EXPECT_EQ(timesOf(second), tuesdayEvening);
    stack.redo();
    EXPECT_EQ(periodIds(), left);
}

TEST_F(OpenPeriodCommandsTest, ShiftingKeepsTheLengthAndUndoPutsThePeriodBack)
{
    const std::uint32_t id = addBuiltPeriod(mondayDay);
    auto shift = std::make_unique<MoveOpenPeriodCommand>(id, tuesdayIndex, QTime(10, 0), tagSetId);
    EXPECT_EQ(shift->text(), QStringLiteral("Shift open period"));
    const auto buildsBefore = builder.builds.size();
    ASSERT_TRUE(push(std::move(shift)));
    EXPECT_EQ(timesOf(id),
              (OpenPeriodTimes{tuesdayIndex, QTime(10, 0), tuesdayIndex, QTime(18, 0)}));
    EXPECT_EQ(builder.builds.size(), buildsBefore + 1);
    stack.undo();
    EXPECT_EQ(timesOf(id), mondayDay);
    // Undo and redo replay the record; they build nothing.
    stack.redo();
    EXPECT_EQ(builder.builds.size(), buildsBefore + 1);
    EXPECT_EQ(timesOf(id).startDay, tuesdayIndex);
}

TEST_F(OpenPeriodCommandsTest, StartAndEndRetimeOnePeriod)
{
    const std::uint32_t id = addBuiltPeriod(mondayDay);
    auto start =
        std::make_unique<SetOpenPeriodStartCommand>(id, mondayIndex, QTime(8, 0), tagSetId);
    EXPECT_EQ(start->text(), QStringLiteral("Set open period start"));
    ASSERT_TRUE(push(std::move(start)));
    auto end = std::make_unique<SetOpenPeriodEndCommand>(id, tuesdayIndex, QTime(2, 0), tagSetId);
    EXPECT_EQ(end->text(), QStringLiteral("Set open period end"));
    ASSERT_TRUE(push(std::move(end)));
    EXPECT_EQ(timesOf(id), (OpenPeriodTimes{mondayIndex, QTime(8, 0), tuesdayIndex, QTime(2, 0)}));
    EXPECT_EQ(stack.count(), 2);
    stack.undo();
    EXPECT_EQ(timesOf(id), (OpenPeriodTimes{mondayIndex, QTime(8, 0), mondayIndex, QTime(17, 0)}));
    stack.undo();
    EXPECT_EQ(timesOf(id), mondayDay);
}

// Missing tag sets and periods, days outside 0..7 and invalid times push nothing and change
// nothing.
TEST_F(OpenPeriodCommandsTest, MissingSetsPeriodsAndDaysOutsideTheWeekAreRefused)
{
    const std::uint32_t id = addBuiltPeriod(mondayDay);
    const Archive::ObjectId none = Archive::INVALID_OBJECT;
    const std::uint32_t gone = addBuiltPeriod(tuesdayEvening);
    edit([&] { TovikOperations::deleteOpenPeriod(gone, tagSetId); });
    std::vector<std::unique_ptr<ArchiveCommand>> refused;
    refused.push_back(std::make_unique<DeleteOpenPeriodCommand>(id, none));
    refused.push_back(std::make_unique<DeleteOpenPeriodCommand>(none, tagSetId));
    refused.push_back(std::make_unique<DeleteOpenPeriodCommand>(gone, tagSetId));
    refused.push_back(std::make_unique<DeleteOpenPeriodCommand>(id, tagSetId + 1));
    refused.push_back(std::make_unique<DeleteOpenPeriodCommand>(bitvector(), tagSetId));
    refused.push_back(std::make_unique<SetOpenPeriodStartCommand>(id, 1, QTime(8, 0), none));
    refused.push_back(std::make_unique<SetOpenPeriodStartCommand>(gone, 1, QTime(8, 0), tagSetId));
    refused.push_back(std::make_unique<SetOpenPeriodStartCommand>(id, 8, QTime(8, 0), tagSetId));
    refused.push_back(std::make_unique<SetOpenPeriodEndCommand>(id, -1, QTime(8, 0), tagSetId));
    refused.push_back(std::make_unique<SetOpenPeriodEndCommand>(none, 1, QTime(8, 0), tagSetId));
    refused.push_back(std::make_unique<MoveOpenPeriodCommand>(id, 2, QTime(), tagSetId));
    refused.push_back(std::make_unique<MoveOpenPeriodCommand>(gone, 2, QTime(8, 0), tagSetId));
    for (std::size_t i = 0; i < refused.size(); ++i)
        EXPECT_FALSE(push(std::move(refused[i]))) << i;
    EXPECT_EQ(stack.count(), 0);
    EXPECT_EQ(timesOf(id), mondayDay);

    // A set of a present and a missing period deletes the present one.
    bitvector both(1000);
    both.set(id);
    both.set(gone);
    const std::size_t count = periodIds().size();
    ASSERT_TRUE(push(std::make_unique<DeleteOpenPeriodCommand>(both, tagSetId)));
    EXPECT_EQ(periodIds().size(), count - 1);
    EXPECT_EQ(timesOf(id), OpenPeriodTimes());
}

} // namespace
