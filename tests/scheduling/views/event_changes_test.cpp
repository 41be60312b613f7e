// Event edit change flags: every exclusion of the table as a case (what marking a flag keeps
// and clears of each other flag), the orders the touch editor relies on, and the empty-flag
// test.
#include "scheduling/views/event_changes.h"

#include <gtest/gtest.h>

using namespace Scheduling;

namespace EventChangesTests {

struct ExclusionCase
{
    std::uint32_t marked;
    std::uint32_t cleared;
};

class EventChangesExclusionTest : public ::testing::TestWithParam<ExclusionCase>
{
};

// For every other flag marked first: marking the case's flag keeps it unless the table clears it.
TEST_P(EventChangesExclusionTest, MarkingClearsWhatTheFlagExcludes)
{
    const ExclusionCase& c = GetParam();
    for (std::uint32_t earlier = 0x4; earlier <= 0x20000; earlier <<= 1) {
        if (earlier == c.marked)
            continue;
        EventChanges changes;
        changes.markChanged(earlier);
        changes.markChanged(c.marked);
        EXPECT_TRUE(changes.testFlag(c.marked));
        EXPECT_EQ(changes.testFlag(earlier), !(c.cleared & earlier))
            << std::hex << "earlier 0x" << earlier << ", marked 0x" << c.marked;

        EventChanges excluded;
        excluded.markChanged(earlier);
        excluded.clearExcluded(c.marked);
        EXPECT_EQ(excluded.value(), (c.cleared & earlier) ? 0u : earlier);
    }
    EventChanges again;
    again.markChanged(c.marked);
    again.markChanged(c.marked);
    EXPECT_EQ(again.value(), c.marked);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EventChangesExclusionTest,
    ::testing::Values(ExclusionCase{StartDate, 0}, ExclusionCase{StartTime, StartAstro},
                      ExclusionCase{StartAstro, StartTime}, ExclusionCase{EndType, 0},
                      ExclusionCase{EndDate, EndDuration},
                      ExclusionCase{EndTime, EndTime | EndAstro | EndDuration},
                      ExclusionCase{EndAstro, EndTime | EndAstro | EndDuration},
                      ExclusionCase{EndDuration, EndDate | EndTime | EndAstro | EndDuration},
                      ExclusionCase{RecurrenceType, 0},
                      ExclusionCase{RecurrenceDailyFrequency, 0x7800},
                      ExclusionCase{RecurrenceWeeklyDays, 0x7800},
                      ExclusionCase{RecurrenceMonthlyOnWeekDays, 0x7800},
                      ExclusionCase{RecurrenceDayOfMonth, 0x7800},
                      ExclusionCase{RecurrenceEndType, 0},
                      ExclusionCase{RecurrenceEndDate, RecurrenceEndCount},
                      ExclusionCase{RecurrenceEndCount, RecurrenceEndDate}));

TEST(EventChangesTest, OrdersTheTouchEditorReliesOn)
{
    EventChanges changes;
    changes.markAllChanged({RecurrenceEndDate, RecurrenceEndCount});
    EXPECT_EQ(changes.value(), std::uint32_t(RecurrenceEndCount));

    changes.reset();
    changes.markAllChanged({EndDuration, EndTime});
    EXPECT_EQ(changes.value(), std::uint32_t(EndTime));
    changes.markChanged(EndDate);
    EXPECT_EQ(changes.value(), std::uint32_t(EndTime | EndDate));
    changes.markChanged(EndDuration);
    EXPECT_EQ(changes.value(), std::uint32_t(EndDuration));

    changes.reset();
    changes.markAllChanged({RecurrenceType, RecurrenceDailyFrequency, RecurrenceWeeklyDays});
    EXPECT_EQ(changes.value(), std::uint32_t(RecurrenceType | RecurrenceWeeklyDays));
    changes.clearRecurrencePattern();
    EXPECT_EQ(changes.value(), std::uint32_t(RecurrenceType));

    changes.markAllChanged({StartDate, EndAstro, 0x1});
    changes.clearEndTime();
    EXPECT_EQ(changes.value(), std::uint32_t(RecurrenceType | StartDate | 0x1))
        << "an unlisted value is simply added";
}

TEST(EventChangesTest, TheEmptyFlagHoldsOnlyForAnEmptySet)
{
    EventChanges changes;
    EXPECT_TRUE(changes.testFlag(0));
    changes.markChanged(StartDate);
    EXPECT_FALSE(changes.testFlag(0));
    EXPECT_FALSE(changes.testFlag(StartDate | StartTime));
    changes.clearFlag(StartDate);
    EXPECT_TRUE(changes.testFlag(0));
}

} // namespace EventChangesTests
