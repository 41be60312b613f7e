// The timeline element timing commands on a project database: merged start edits undo to the
// first start, adjusted times are what undo stores, elements moved together do not block each
// other, fade and release never merge, the length keeps above the last end, undo gives back
// the length a later end made and the step time a shorter end fitted, rows link and unlink with
// their usage, and the listener hears every execution, also without a timeline.
#include "timeline_project_test.h"

#include "commands/move_timeline_el_command.h"
#include "commands/set_timeline_el_end_time_command.h"
#include "commands/set_timeline_el_fade_or_release_time_command.h"
#include "commands/set_timeline_el_linked_rows_command.h"
#include "commands/set_timeline_el_start_time_command.h"
#include "commands/set_timeline_length_command.h"

#include "model/programming/chase_params.h"
#include "model/programming/timeline_el_type.h"

#include <functional>
#include <vector>

namespace {

using CommandsTest::elementOn;
using CommandsTest::plainElementType;
using CommandsTest::rowKey;

class TimelineTimingCommandsTest : public CommandsTest::TimelineProjectTest
{
protected:
    void SetUp() override
    {
        TimelineProjectTest::SetUp();
        timelineId = addTimeline();
        first = addElement(timelineId, elementOn(plainElementType, {row}), 1000, 2000);
        second = addElement(timelineId, elementOn(plainElementType, {row}), 2000, 3000);
    }

    Timeline::Span span(std::uint32_t element) const
    {
        return timeline(timelineId)->getElementSpan(element);
    }

    template <class Command> std::unique_ptr<Command> withListener(std::unique_ptr<Command> c)
    {
        c->setListener(&listener);
        return c;
    }

    const FixOrGroupKey row = rowKey(1, 4);
    Archive::ObjectId timelineId = 0;
    std::uint32_t first = 0;
    std::uint32_t second = 0;
};

TEST_F(TimelineTimingCommandsTest, StartEditsWithOneMergeKeyUndoToTheFirstStart)
{
    ASSERT_TRUE(push(std::make_unique<SetTimelineElStartTimeCommand>(
        timelineId, SetTimelineElStartTimeCommand::Times{{first, 1200}}, 7)));
    ASSERT_TRUE(push(std::make_unique<SetTimelineElStartTimeCommand>(
        timelineId, SetTimelineElStartTimeCommand::Times{{first, 1500}}, 7)));
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(span(first).first, 1500);
    stack.undo();
    EXPECT_EQ(span(first).first, 1000);
    stack.redo();
    EXPECT_EQ(span(first).first, 1500);

    // Another key, or key -1, starts a step of its own.
    ASSERT_TRUE(push(std::make_unique<SetTimelineElStartTimeCommand>(
        timelineId, SetTimelineElStartTimeCommand::Times{{first, 1600}}, 8)));
    ASSERT_TRUE(push(std::make_unique<SetTimelineElStartTimeCommand>(
        timelineId, SetTimelineElStartTimeCommand::Times{{first, 1700}}, -1)));
    ASSERT_TRUE(push(std::make_unique<SetTimelineElStartTimeCommand>(
        timelineId, SetTimelineElStartTimeCommand::Times{{first, 1800}}, -1)));
    EXPECT_EQ(stack.count(), 4);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
}

TEST_F(TimelineTimingCommandsTest, AnAdjustedTimeIsWhatUndoStores)
{
    auto command = std::make_unique<SetTimelineElStartTimeCommand>(
        timelineId, SetTimelineElStartTimeCommand::Times{{first, 1234}}, -1);
    auto* raw = command.get();
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(span(first).first, 1230);
    stack.undo();
    EXPECT_EQ(span(first).first, 1000);
    EXPECT_EQ(raw->pendingTimes().at(first), 1230);
    stack.redo();
    EXPECT_EQ(span(first).first, 1230);

    // Times outside the timeline's limits are brought inside them.
    ASSERT_TRUE(push(std::make_unique<SetTimelineElStartTimeCommand>(
        timelineId, SetTimelineElStartTimeCommand::Times{{first, -500}}, -1)));
    EXPECT_EQ(span(first).first, 0);
    ASSERT_TRUE(push(std::make_unique<SetTimelineElEndTimeCommand>(
        timelineId, SetTimelineElEndTimeCommand::Times{{second, 90000000}}, -1)));
    EXPECT_LE(span(second).second, timeline(timelineId)->getLength());
    stack.undo();
    stack.undo();
    EXPECT_EQ(span(first).first, 1230);

    // An end beyond the next element on the shared row stops at its start.
    ASSERT_TRUE(push(std::make_unique<SetTimelineElEndTimeCommand>(
        timelineId, SetTimelineElEndTimeCommand::Times{{first, 2600}}, -1)));
    EXPECT_EQ(span(first).second, 2000);
}

TEST_F(TimelineTimingCommandsTest, ElementsMovedTogetherDoNotBlockEachOther)
{
    auto command = withListener(std::make_unique<MoveTimelineElCommand>(
        timelineId, MoveTimelineElCommand::Times{{first, 2000}, {second, 3000}}, -1));
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(span(first), Timeline::Span(2000, 3000));
    EXPECT_EQ(span(second), Timeline::Span(3000, 4000));
    EXPECT_EQ(
        listener.take(),
        (QStringList{
            QStringLiteral("editing 1"),
            QStringLiteral("moved %1 [%2,%3] 2000-4000").arg(timelineId).arg(first).arg(second),
            QStringLiteral("editing 0")}));
    stack.undo();
    EXPECT_EQ(span(first), Timeline::Span(1000, 2000));
    EXPECT_EQ(span(second), Timeline::Span(2000, 3000));
}

TEST_F(TimelineTimingCommandsTest, FadeAndReleaseMakeTwoStepsUnderOneKey)
{
    auto fade = withListener(std::make_unique<SetTimelineElFadeOrReleaseTimeCommand>(
        timelineId, SetTimelineElFadeOrReleaseTimeCommand::Times{{first, 300}}, true, 4));
    EXPECT_EQ(fade->text(), QStringLiteral("Set Timeline Element Fade Time"));
    ASSERT_TRUE(push(std::move(fade)));
    auto release = std::make_unique<SetTimelineElFadeOrReleaseTimeCommand>(
        timelineId, SetTimelineElFadeOrReleaseTimeCommand::Times{{second, 400}}, false, 4);
    EXPECT_EQ(release->text(), QStringLiteral("Set Timeline Element Release Time"));
    ASSERT_TRUE(push(std::move(release)));
    EXPECT_EQ(stack.count(), 2);
    EXPECT_EQ(timeline(timelineId)->getElementFadeIn(first), 300);
    EXPECT_EQ(timeline(timelineId)->getElementRelease(second), 400);
    EXPECT_EQ(listener.take(),
              (QStringList{QStringLiteral("editing 1"),
                           QStringLiteral("fade %1 [%2]").arg(timelineId).arg(first),
                           QStringLiteral("editing 0")}));

    // A fade above a day becomes 0; a second fade edit under the key merges.
    ASSERT_TRUE(push(std::make_unique<SetTimelineElFadeOrReleaseTimeCommand>(
        timelineId, SetTimelineElFadeOrReleaseTimeCommand::Times{{first, 90000000}}, true, 9)));
    EXPECT_EQ(timeline(timelineId)->getElementFadeIn(first), 0);
    stack.undo();
    EXPECT_EQ(timeline(timelineId)->getElementFadeIn(first), 300);
}

TEST_F(TimelineTimingCommandsTest, TheLengthStaysAboveTheLastEnd)
{
    struct Case
    {
        std::int32_t length;
        bool pushed;
    };
    // The last element ends at 3000.
    const std::vector<Case> cases = {
        {2999, false}, {60000, false}, {3000, true}, {-5, false}, {90000, true}};
    for (const Case& c : cases) {
        SetTimelineLengthCommand command(timelineId, c.length);
        EXPECT_EQ(command.prepare(), c.pushed) << c.length;
    }
    ASSERT_TRUE(push(std::make_unique<SetTimelineLengthCommand>(timelineId, 3000)));
    EXPECT_EQ(timeline(timelineId)->getLength(), 3000);
    stack.undo();
    EXPECT_EQ(timeline(timelineId)->getLength(), 60000);

    const Archive::ObjectId empty = addTimeline(5000);
    EXPECT_FALSE(SetTimelineLengthCommand(empty, 999).prepare());
    bitvector both(500);
    both.set(timelineId);
    both.set(empty);
    auto command = std::make_unique<SetTimelineLengthCommand>(both, 1000);
    EXPECT_EQ(command->lengths().size(), 1u);
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(timeline(empty)->getLength(), 1000);
    EXPECT_EQ(timeline(timelineId)->getLength(), 60000);
}

TEST_F(TimelineTimingCommandsTest, UndoGivesBackTheLengthALaterEndMade)
{
    // The second element ends last (3000) on a timeline of 60000; each case lengthens it.
    using Times = TimelineElCommand::Times;
    struct Case
    {
        const char* name;
        std::function<void()> edit;
        Timeline::Span edited;
        std::int32_t length;
    };
    const std::vector<Case> cases = {
        {"end past the length",
         [&] {
             push(std::make_unique<SetTimelineElEndTimeCommand>(timelineId, Times{{second, 70000}},
                                                                -1));
         },
         {2000, 70000},
         70000},
        {"move past the length",
         [&] {
             push(std::make_unique<MoveTimelineElCommand>(timelineId, Times{{second, 65000}}, -1));
         },
         {65000, 66000},
         66000},
        {"two merged end edits, the second past the length",
         [&] {
             push(std::make_unique<SetTimelineElEndTimeCommand>(timelineId, Times{{second, 50000}},
                                                                3));
             push(std::make_unique<SetTimelineElEndTimeCommand>(timelineId, Times{{second, 80000}},
                                                                3));
         },
         {2000, 80000},
         80000},
    };
    for (const Case& c : cases) {
        const int steps = stack.index();
        c.edit();
        ASSERT_EQ(stack.index(), steps + 1) << c.name;
        EXPECT_EQ(span(second), c.edited) << c.name;
        EXPECT_EQ(timeline(timelineId)->getLength(), c.length) << c.name;
        stack.undo();
        EXPECT_EQ(span(second), Timeline::Span(2000, 3000)) << c.name;
        EXPECT_EQ(timeline(timelineId)->getLength(), 60000) << c.name;
        stack.redo();
        EXPECT_EQ(span(second), c.edited) << c.name;
        EXPECT_EQ(timeline(timelineId)->getLength(), c.length) << c.name;
        stack.undo();
    }

    // An edit that keeps inside the length leaves a length set before it alone.
    ASSERT_TRUE(push(std::make_unique<SetTimelineLengthCommand>(timelineId, 40000)));
    ASSERT_TRUE(
        push(std::make_unique<SetTimelineElEndTimeCommand>(timelineId, Times{{second, 5000}}, -1)));
    stack.undo();
    EXPECT_EQ(timeline(timelineId)->getLength(), 40000);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
}

TEST_F(TimelineTimingCommandsTest, UndoGivesBackTheStepTimeAShorterEndFitted)
{
    // A chase of four colours with a step time of 2000 ms (period 8000) over [10000, 20000].
    TimelineEl chase = elementOn(ChasePresetType, {rowKey(1, 5)});
    auto* params = chase.value.recordAs<ChaseParams>();
    ASSERT_NE(params, nullptr);
    params->colours.resize(4);
    params->period.periodMode = true;
    params->period.periodOrCount = 8000;
    const std::uint32_t element = addElement(timelineId, chase, 10000, 20000);
    const auto period = [&] {
        return timeline(timelineId)
            ->getElement(element)
            .value.recordAs<ChaseParams>()
            ->period.periodOrCount;
    };
    using Times = TimelineElCommand::Times;
    struct Case
    {
        const char* name;
        std::vector<std::int32_t> ends; // pushed with one merge key
        std::int32_t end;
        std::uint32_t fitted;
    };
    const std::vector<Case> cases = {
        {"one shorter end", {11000}, 11000, 1000},
        {"a shorter end, then a longer one merged", {11000, 15000}, 15000, 1000},
    };
    for (const Case& c : cases) {
        const int steps = stack.index();
        for (const std::int32_t end : c.ends)
            push(std::make_unique<SetTimelineElEndTimeCommand>(timelineId, Times{{element, end}},
                                                               9));
        ASSERT_EQ(stack.index(), steps + 1) << c.name;
        EXPECT_EQ(span(element).second, c.end) << c.name;
        EXPECT_EQ(period(), c.fitted) << c.name;
        stack.undo();
        EXPECT_EQ(span(element).second, 20000) << c.name;
        EXPECT_EQ(period(), 8000u) << c.name;
        stack.redo();
        EXPECT_EQ(span(element).second, c.end) << c.name;
        EXPECT_EQ(period(), c.fitted) << c.name;
        stack.undo();
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
}

TEST_F(TimelineTimingCommandsTest, RowsLinkAndUnlinkWithTheirUsage)
{
    const FixOrGroupKey other = rowKey(3, 9);
    auto link = withListener(std::make_unique<SetTimelineElLinkedRowsCommand>(
        timelineId, first, SetTimelineElLinkedRowsCommand::RowKeys{other}, -1));
    ASSERT_TRUE(push(std::move(link)));
    EXPECT_EQ(timeline(timelineId)->getElement(first).linkedRows, (std::set<FixOrGroupKey>{other}));
    EXPECT_EQ(UsageTracker::getTargetElementsInTimeline(other, timelineId),
              (std::set<std::uint32_t>{first}));
    EXPECT_EQ(UsageTracker::getTargetElementsInTimeline(row, timelineId),
              (std::set<std::uint32_t>{second}));
    EXPECT_EQ(listener.take(),
              (QStringList{QStringLiteral("editing 1"),
                           QStringLiteral("linked %1 %2").arg(timelineId).arg(first),
                           QStringLiteral("editing 0")}));
    stack.undo();
    EXPECT_EQ(timeline(timelineId)->getElement(first).linkedRows, (std::set<FixOrGroupKey>{row}));
    EXPECT_TRUE(UsageTracker::getTargetElementsInTimeline(other, timelineId).empty());
    EXPECT_EQ(UsageTracker::getTargetElementsInTimeline(row, timelineId),
              (std::set<std::uint32_t>{first, second}));
}

TEST_F(TimelineTimingCommandsTest, TheListenerHearsEveryExecutionAlsoWithoutATimeline)
{
    auto command = withListener(std::make_unique<SetTimelineElEndTimeCommand>(
        4321, SetTimelineElEndTimeCommand::Times{{0, 5000}}, -1));
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(listener.take(),
              (QStringList{QStringLiteral("editing 1"), QStringLiteral("end 4321 []"),
                           QStringLiteral("editing 0")}));
    EXPECT_TRUE(errors.isEmpty());

    // Without a listener the command runs the same.
    ASSERT_TRUE(push(std::make_unique<SetTimelineElEndTimeCommand>(
        timelineId, SetTimelineElEndTimeCommand::Times{{second, 4000}}, -1)));
    EXPECT_EQ(span(second).second, 4000);
    EXPECT_TRUE(listener.calls.isEmpty());
}

TEST_F(TimelineTimingCommandsTest, AMissingElementRollsTheStepBack)
{
    auto command = withListener(std::make_unique<SetTimelineElStartTimeCommand>(
        timelineId, SetTimelineElStartTimeCommand::Times{{first, 1500}, {999, 100}}, -1));
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(span(first).first, 1000);
    // No report for a failed step, but the editing flag is reset.
    EXPECT_EQ(listener.take(),
              (QStringList{QStringLiteral("editing 1"), QStringLiteral("editing 0")}));
}

} // namespace
