#include "engine_doubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

using namespace EngineDoubles;

// An engine with timelines 1 (group 3), 2 (group 1) and 4 (no group), static scenes 5 (group 3)
// and 6 (group 2), and recording override slots.
class CommandTest : public ::testing::Test
{
protected:
    CommandTest()
    {
        engine.setTriggerManager(&triggers);
        engine.timelines().set(1, std::make_unique<RecordingTimeline>(engine, 1, log, 3));
        engine.timelines().set(2, std::make_unique<RecordingTimeline>(engine, 2, log, 1));
        engine.timelines().set(4, std::make_unique<RecordingTimeline>(engine, 4, log, -1));
        engine.staticScenes().set(5, std::make_unique<RecordingScene>(engine, 5, log, 3));
        engine.staticScenes().set(6, std::make_unique<RecordingScene>(engine, 6, log, 2));
        for (int slot = 0; slot < 3; ++slot)
            engine.setOverridePlayback(slot,
                                       std::make_unique<RecordingOverride>(engine, slot, log));
        engine.tick(1000);
        log.clear();
    }

    void run(PlaybackCommand command) { engine.processCommand(command); }

    static PlaybackCommand make(std::uint32_t code, std::uint32_t index = 0, std::int64_t time = 0,
                                std::int32_t value = 0)
    {
        PlaybackCommand command(code);
        command.index = index;
        command.time = time;
        command.value = value;
        return command;
    }

    // Code 19 or 20 with the timelines and scenes flag bytes.
    static PlaybackCommand releaseAll(std::uint32_t code, bool timelines, bool scenes,
                                      std::int32_t group = 0, bool invert = false)
    {
        PlaybackCommand command(code);
        command.time = 700;
        command.value = 50;
        command.index = (timelines ? 1u : 0u) | (scenes ? 0x100u : 0u);
        command.value2 = group;
        command.value3 = invert ? 1 : 0;
        return command;
    }

    CallLog log;
    PlaybackEngine engine;
    RecordingTriggerManager triggers{log};
};

TEST_F(CommandTest, CommandsWithoutEffectOnlyFreeTheirOperands)
{
    for (std::uint32_t code : {15u, 18u, 26u, 27u, 28u, 29u, 100u, 109u, 37u, 99u, 111u}) {
        SCOPED_TRACE(code);
        int live = 0;
        {
            PlaybackCommand command = make(code, 1, 500, 7);
            command.value2 = 3;
            command.value3 = 1;
            command.pointer = 0x1234;
            command.operand = std::make_unique<CountingOperand>(live);
            engine.processCommand(command);
            EXPECT_EQ(live, 1);
        }
        EXPECT_EQ(live, 0);
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(engine.getEngineTime(), 1000);
        EXPECT_EQ(engine.getRate(), 0x10000);
    }
}

TEST_F(CommandTest, OutOfRangeAndEmptySlotsDoNothing)
{
    for (std::uint32_t code = 0; code <= 9; ++code) {
        for (std::uint32_t index : {3u, 500u, 501u, 2000u, 0xFFFFFFFFu, 0x80000000u}) {
            SCOPED_TRACE(testing::Message() << "code " << code << " index " << index);
            run(make(code, index, 500, 0x7fffffff));
            EXPECT_TRUE(log.empty());
        }
    }
    for (std::int32_t slot : {3, -1, 500}) {
        PlaybackCommand release(PlaybackCommand::ReleaseOverride);
        release.setHalves(slot, 0);
        run(std::move(release));
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(CommandTest, TimelineAndSceneCommandsReachTheirSlot)
{
    struct Case
    {
        std::uint32_t code;
        std::uint32_t index;
        const char* expected;
    };
    const Case cases[] = {
        {PlaybackCommand::StartTimeline, 1, "start timeline 1 at 500 fade 2147483647"},
        {PlaybackCommand::ReleaseTimeline, 2, "release timeline 2 at 500 fade 2147483647"},
        {PlaybackCommand::ToggleTimeline, 4, "start timeline 4 at 500 fade 2147483647"},
        {PlaybackCommand::StartStaticScene, 5, "start scene 5 at 500 restart fade 2147483647"},
        {PlaybackCommand::ReleaseStaticScene, 6, "release scene 6 at 500 fade 2147483647"},
        {PlaybackCommand::ToggleStaticScene, 6, "start scene 6 at 500 restart fade 2147483647"},
    };
    for (const Case& c : cases) {
        log.clear();
        run(make(c.code, c.index, 500, 0x7fffffff));
        EXPECT_EQ(log, CallLog{c.expected}) << c.code;
    }
    // Toggling what is active now releases it.
    log.clear();
    run(make(PlaybackCommand::ToggleTimeline, 4, 600, 20));
    run(make(PlaybackCommand::ToggleStaticScene, 6, 600, 30));
    EXPECT_EQ(log,
              (CallLog{"release timeline 4 at 600 fade 20", "release scene 6 at 600 fade 30"}));
    EXPECT_FALSE(engine.timelines().at(4)->cueRunning);
}

TEST_F(CommandTest, SharedTimeBaseStartsAtTheEngineTime)
{
    engine.setSharedTimeBase(true);
    engine.timelines().at(1)->rate = 0x20000;
    run(make(PlaybackCommand::StartTimeline, 1, 5, 0x7fffffff));
    run(make(PlaybackCommand::ReleaseTimeline, 1, 5, 10));
    EXPECT_EQ(log, (CallLog{"start timeline 1 at 1000 fade 2147483647",
                            "release timeline 1 at 1000 fade 10"}));
    EXPECT_EQ(engine.timelines().at(1)->rate, 0x10000);
}

TEST_F(CommandTest, PauseRateAndPosition)
{
    run(make(PlaybackCommand::PauseTimeline, 1));
    EXPECT_TRUE(engine.timelines().at(1)->paused);
    run(make(PlaybackCommand::ResumeTimeline, 1));
    EXPECT_FALSE(engine.timelines().at(1)->paused);
    run(make(PlaybackCommand::PauseAllTimelines));
    EXPECT_TRUE(engine.timelines().at(1)->paused && engine.timelines().at(2)->paused &&
                engine.timelines().at(4)->paused);
    run(make(PlaybackCommand::ResumeAllTimelines));
    EXPECT_FALSE(engine.timelines().at(2)->paused);
    EXPECT_EQ(log, (CallLog{"paused changed 1", "paused changed 1", "paused changed 1",
                            "paused changed 2", "paused changed 4", "paused changed 1",
                            "paused changed 2", "paused changed 4"}));

    run(make(PlaybackCommand::SetTimelineRate, 2, 0, 0x20000));
    EXPECT_EQ(engine.timelines().at(2)->rate, 0x20000);
    // A move to position 300 of a playback at position 1000 takes its clock back 700.
    run(make(PlaybackCommand::SetTimelineRate, 2, 0, 0x10000));
    TimelinePlayback& timeline = *engine.timelines().at(2);
    timeline.refresh();
    timeline.cuePosition = timeline.position.load();
    ASSERT_EQ(timeline.position, 1000);
    run(make(PlaybackCommand::SetTimelinePosition, 2, 0, 300));
    EXPECT_EQ(timeline.position, 300);
    EXPECT_EQ(timeline.timeOffset, 700);
}

TEST_F(CommandTest, ReleaseAllReleasesOverrideZeroOnlyWithBothFlags)
{
    struct Case
    {
        bool timelines;
        bool scenes;
        CallLog expected;
    };
    const Case cases[] = {
        {false, false, {}},
        {true,
         false,
         {"release timeline 1 at 700 fade 50", "release timeline 2 at 700 fade 50",
          "release timeline 4 at 700 fade 50"}},
        {false, true, {"release scene 5 at 700 fade 50", "release scene 6 at 700 fade 50"}},
        {true,
         true,
         {"release timeline 1 at 700 fade 50", "release timeline 2 at 700 fade 50",
          "release timeline 4 at 700 fade 50", "release scene 5 at 700 fade 50",
          "release scene 6 at 700 fade 50", "release override 0 at 700 fade 50"}},
    };
    for (const Case& c : cases) {
        log.clear();
        run(releaseAll(PlaybackCommand::ReleaseAll, c.timelines, c.scenes));
        EXPECT_EQ(log, c.expected) << c.timelines << c.scenes;
    }
}

TEST_F(CommandTest, ReleaseAllInGroupByEqualityOrInverted)
{
    run(releaseAll(PlaybackCommand::ReleaseAllInGroup, true, true, 3));
    EXPECT_EQ(log,
              (CallLog{"release timeline 1 at 700 fade 50", "release scene 5 at 700 fade 50"}));
    log.clear();
    // Inverted, the playbacks without a group are released too; override 0 never is.
    run(releaseAll(PlaybackCommand::ReleaseAllInGroup, true, true, 3, true));
    EXPECT_EQ(log,
              (CallLog{"release timeline 2 at 700 fade 50", "release timeline 4 at 700 fade 50",
                       "release scene 6 at 700 fade 50"}));
    EXPECT_FALSE(engine.timelines().at(2)->cueRunning);
}

TEST_F(CommandTest, ReleaseOverrideKillsSlotsOneAndTwoAndReleasesSlotZero)
{
    for (std::int32_t slot : {0, 1, 2}) {
        PlaybackCommand release(PlaybackCommand::ReleaseOverride);
        release.setHalves(slot, 40);
        run(std::move(release));
    }
    EXPECT_EQ(
        log, (CallLog{"release override 0 at 1000 fade 40", "kill override 1", "kill override 2"}));
}

TEST_F(CommandTest, ResetLeavesTheEngineFrozenAtZeroAndRestartResumesFromZero)
{
    engine.setRate(0x20000);
    run(make(PlaybackCommand::ResetEngine));
    EXPECT_TRUE(engine.isFrozen());
    EXPECT_EQ(engine.getEngineTime(), 0);
    EXPECT_EQ(log, (CallLog{"stop timeline 1", "stop timeline 2", "stop timeline 4",
                            "kill override 0", "kill override 1", "kill override 2"}));
    engine.tick(3000);
    EXPECT_EQ(engine.getEngineTime(), 0);

    log.clear();
    run(make(PlaybackCommand::RestartEngine));
    EXPECT_FALSE(engine.isFrozen());
    EXPECT_EQ(engine.getRate(), 0x20000);
    EXPECT_EQ(engine.getEngineTime(), 0);
    EXPECT_EQ(log.back(), "trigger startup");
    engine.tick(3100);
    EXPECT_EQ(engine.getEngineTime(), 200);
}

// The quiet restart does what the restart does, but raises no start-up event for the triggers.
TEST_F(CommandTest, QuietRestartResumesFromZeroWithoutTheStartUpEvent)
{
    engine.setRate(0x20000);
    run(make(PlaybackCommand::ResetEngine));
    engine.tick(3000);
    log.clear();
    run(make(PlaybackCommand::RestartEngineQuietly));
    EXPECT_FALSE(engine.isFrozen());
    EXPECT_EQ(engine.getRate(), 0x20000);
    EXPECT_EQ(engine.getEngineTime(), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "trigger startup"), 0);
    EXPECT_EQ(log, (CallLog{"stop timeline 1", "stop timeline 2", "stop timeline 4",
                            "kill override 0", "kill override 1", "kill override 2"}));
    engine.tick(3100);
    EXPECT_EQ(engine.getEngineTime(), 200);
}

TEST_F(CommandTest, TimeCommands)
{
    run(make(PlaybackCommand::FreezeTime));
    EXPECT_TRUE(engine.isFrozen());
    run(make(PlaybackCommand::UnfreezeTime));
    EXPECT_FALSE(engine.isFrozen());

    PlaybackCommand rate(PlaybackCommand::SetEngineRate);
    rate.setHalves(0x8000, 0);
    run(std::move(rate));
    EXPECT_EQ(engine.getRate(), 0x8000);

    PlaybackCommand variant(PlaybackCommand::SetSharedTimeBaseVariant);
    variant.setHalves(1, 0);
    run(std::move(variant));
    EXPECT_EQ(engine.sharedTimeBaseVariant(), 1u);
}

TEST_F(CommandTest, SharedTimeBaseJumpIsLimitedByTheTimelinePosition)
{
    engine.setSharedTimeBase(true);
    engine.timelines().at(1)->cuePosition = 150;
    PlaybackCommand jump(PlaybackCommand::JumpTime);
    jump.setHalves(-400, 1);
    run(std::move(jump));
    EXPECT_EQ(engine.getEngineTime(), 850);
}

} // namespace
