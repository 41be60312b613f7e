#include "engine_doubles.h"

#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/text_generator.h"

#include "support/address_space_limit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

using namespace EngineDoubles;
using namespace std::chrono_literals;

// Polls a condition every millisecond, for at most five seconds.
template <typename F> bool eventually(F&& condition)
{
    for (int i = 0; i < 5000; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(1ms);
    }
    return condition();
}

bool contains(const CallLog& log, const std::string& entry)
{
    return std::find(log.begin(), log.end(), entry) != log.end();
}

// The doubles' log is written on the engine thread and read only after stop.
class EngineLoopTest : public ::testing::Test
{
protected:
    EngineLoopTest()
    {
        engine.setTriggerManager(&triggers);
        engine.timelines().set(1, std::make_unique<RecordingTimeline>(engine, 1, log, -1));
    }
    ~EngineLoopTest() override { engine.stop(); }

    RecordingTimeline& timeline()
    {
        return static_cast<RecordingTimeline&>(*engine.timelines().at(1));
    }

    CallLog log;
    PlaybackEngine engine;
    RecordingTriggerManager triggers{log};
};

TEST_F(EngineLoopTest, TickStepsRunInOrderWithoutTheThread)
{
    auto integration = std::make_unique<RecordingIntegrationEngine>(log);
    RecordingIoModuleRuntime io(log);
    engine.setIntegrationEngine(std::move(integration));
    engine.setIoModuleRuntime(&io);
    EXPECT_TRUE(engine.isFirstTick());
    engine.tick(500);
    EXPECT_FALSE(engine.isFirstTick());
    EXPECT_EQ(log, (CallLog{"integration tick", "io refresh 500", "trigger events"}));
    engine.setIoModuleRuntime(nullptr);
}

// A play fixture element that logs its refresh.
class RecordingFixElement : public PlayFixElement
{
public:
    RecordingFixElement(PlaybackEngine& engine, int id, CallLog& log)
        : PlayFixElement(engine, {}), id(id), log(log)
    {
    }
    void refresh() override { log.push_back("refresh element " + std::to_string(id)); }
    int id;
    CallLog& log;
};

TEST_F(EngineLoopTest, PlayFixElementsRefreshLastInInsertionOrder)
{
    engine.playFixElements().set(1999, std::make_unique<RecordingFixElement>(engine, 1999, log));
    engine.playFixElements().set(7, std::make_unique<RecordingFixElement>(engine, 7, log));
    EXPECT_EQ(
        engine.playFixElements().set(2000, std::make_unique<RecordingFixElement>(engine, 0, log)),
        nullptr);
    EXPECT_NE(engine.playFixElement(7), nullptr);
    EXPECT_EQ(engine.playFixElement(8), nullptr);
    EXPECT_EQ(engine.playFixElement(-1), nullptr);
    engine.tick(100);
    EXPECT_EQ(log, (CallLog{"trigger events", "refresh element 1999", "refresh element 7"}));
}

// Logs whether another thread could take the text lock while the element refreshes.
class TextLockProbeElement : public PlayFixElement
{
public:
    TextLockProbeElement(PlaybackEngine& engine, CallLog& log)
        : PlayFixElement(engine, {}), log(log)
    {
    }
    void refresh() override
    {
        const bool free = std::async(std::launch::async, [] {
                              std::recursive_mutex& lock = TextGenerator::textLock();
                              if (!lock.try_lock())
                                  return false;
                              lock.unlock();
                              return true;
                          }).get();
        log.push_back(free ? "text lock free" : "text lock held");
    }
    CallLog& log;
};

TEST_F(EngineLoopTest, PlayFixElementsRefreshUnderTheTextLock)
{
    engine.playFixElements().set(3, std::make_unique<TextLockProbeElement>(engine, log));
    engine.tick(100);
    EXPECT_EQ(log, (CallLog{"trigger events", "text lock held"}));
    EXPECT_TRUE(TextGenerator::textLock().try_lock());
    TextGenerator::textLock().unlock();
}

TEST_F(EngineLoopTest, PostWhileNotRunningIsNotQueued)
{
    int live = 0;
    PlaybackCommand command(PlaybackCommand::RestartEngine);
    command.operand = std::make_unique<CountingOperand>(live);
    engine.postCommand(command, true);
    EXPECT_NE(command.operand, nullptr);
    EXPECT_EQ(live, 1);
    EXPECT_EQ(engine.tickCount(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(EngineLoopTest, WaitingPostReturnsAfterExecutionAndOneMoreTick)
{
    std::atomic<std::int32_t> executedAt{-1};
    timeline().onStart = [&] { executedAt = engine.tickCount(); };
    engine.start();
    ASSERT_TRUE(engine.isRunning());
    PlaybackCommand command(PlaybackCommand::StartTimeline);
    command.index = 1;
    engine.postCommand(command, true);
    const std::int32_t returnedAt = engine.tickCount();
    ASSERT_NE(executedAt.load(), -1);
    EXPECT_GE(returnedAt - executedAt.load(), 1);
    engine.stop();
    EXPECT_FALSE(engine.isRunning());
    EXPECT_TRUE(contains(log, "trigger events"));
}

TEST_F(EngineLoopTest, HeldEngineDoesNotTickAndWaitingPostReturnsAtOnce)
{
    engine.setPeriodMs(1000);
    engine.setHold(true);
    engine.start();
    // After the first drain the loop sleeps for a second.
    ASSERT_TRUE(eventually([&] { return engine.tickCount() >= 1; }));
    const std::int32_t before = engine.tickCount();
    int live = 0;
    PlaybackCommand command(PlaybackCommand::RestartEngine);
    command.operand = std::make_unique<CountingOperand>(live);
    engine.postCommand(command, true);
    EXPECT_EQ(engine.tickCount(), before);
    EXPECT_EQ(command.operand, nullptr);
    EXPECT_EQ(live, 1);
    // Stop ends the loop before it drains again: the queued record dies unexecuted.
    engine.stop();
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(contains(log, "trigger startup"));
    EXPECT_FALSE(contains(log, "trigger events"));
}

// The loop waits out the rest of its period on a condition that stop() ends: stopping does not
// wait for the period (here a minute) to run out, and the loop drains no more.
TEST_F(EngineLoopTest, StopEndsTheWaitForTheNextPeriod)
{
    engine.setPeriodMs(60000);
    engine.start();
    ASSERT_TRUE(eventually([&] { return engine.tickCount() >= 1; }));
    const std::int32_t ticks = engine.tickCount();
    const auto stopping = std::async(std::launch::async, [&] { engine.stop(); });
    EXPECT_EQ(stopping.wait_for(30s), std::future_status::ready);
    EXPECT_FALSE(engine.isRunning());
    EXPECT_EQ(engine.tickCount(), ticks);
}

TEST_F(EngineLoopTest, StopReleasesAWaitingPoster)
{
    std::promise<void> blocked;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> ticks{0};
    triggers.setOnProcessEvents([&] {
        if (++ticks == 2) {
            blocked.set_value();
            released.wait_for(10s);
        }
    });
    engine.start();
    ASSERT_EQ(blocked.get_future().wait_for(5s), std::future_status::ready);

    int live = 0;
    auto poster = std::async(std::launch::async, [&] {
        PlaybackCommand command(PlaybackCommand::StartTimeline);
        command.index = 1;
        command.operand = std::make_unique<CountingOperand>(live);
        engine.postCommand(command, true);
    });
    // The engine thread cannot drain: the poster waits until stop lets it go.
    EXPECT_EQ(poster.wait_for(100ms), std::future_status::timeout);
    auto stopper = std::async(std::launch::async, [&] { engine.stop(); });
    EXPECT_EQ(poster.wait_for(5s), std::future_status::ready);
    release.set_value();
    ASSERT_EQ(stopper.wait_for(5s), std::future_status::ready);
    // Run by the last drain or destroyed by stop: its operand is gone either way.
    EXPECT_EQ(live, 0);
}

TEST_F(EngineLoopTest, PostsFromTheEngineThreadNeverWait)
{
    std::atomic<bool> posted{false};
    triggers.setOnProcessEvents([&] {
        if (posted.exchange(true))
            return;
        PlaybackCommand start(PlaybackCommand::StartTimeline);
        start.index = 1;
        engine.postCommand(start, true);
    });
    std::atomic<bool> nested{false};
    timeline().onStart = [&] {
        // Inside the drain: queued behind the running command, run in the same drain.
        PlaybackCommand pause(PlaybackCommand::PauseTimeline);
        pause.index = 1;
        engine.postCommand(pause, true);
        nested = true;
    };
    engine.start();
    ASSERT_TRUE(eventually([&] { return nested.load() && timeline().paused; }));
    engine.stop();
    const auto start = std::find(log.begin(), log.end(), "start timeline 1 at 0 fade 0");
    ASSERT_NE(start, log.end());
    EXPECT_NE(std::find(start, log.end(), "paused changed 1"), log.end());
}

// Exit code 0 when a start without room for a thread stack leaves the engine not running,
// with its commands not queued, and a later start succeeds.
int startWithoutRoomForAThread()
{
    PlaybackEngine engine;
    {
        TestSupport::AddressSpaceLimit limit(1 << 20);
        engine.start();
    }
    if (engine.isRunning())
        return 1;
    PlaybackCommand command(PlaybackCommand::ResetEngine);
    engine.postCommand(command, true);
    if (engine.isFrozen())
        return 2;
    engine.stop();
    engine.start();
    return engine.isRunning() ? 0 : 3;
}

TEST(EngineThreadStartTest, FailedThreadStartCountsAsNotRunning)
{
    // In a fresh process: the C library keeps the stacks of ended threads for reuse.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(startWithoutRoomForAThread()), ::testing::ExitedWithCode(0), "");
}

} // namespace
