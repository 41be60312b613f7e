// The project simulation on the real playback engine thread: started, jumped forward and
// stopped through the engine's flat interface, with its two-tick waits.
#include "map_time_cursor.h"
#include "recording_mode_state_host.h"

#include "support/kind_table_database.h"

#include "appengine/flush_queued_calls.h"
#include "appengine/project_simulation_state.h"
#include "appengine/simulation/engine_playback_calls.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulation_host.h"
#include "appengine/tovik_state_machine.h"

#include "components/lx_engine/playback/playback_api.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

class SimulationEngineTestHost : public SimulationHost
{
public:
    TovikStateMachine& stateMachine() override { return machine; }
    TimeCursorAccess& timeCursor() override { return cursor; }
    PlaybackCalls& playback() override { return calls; }
    bool copyEditorLook(Look&) override { return false; }

    RecordingModeStateHost modeHost;
    TovikStateMachine machine{modeHost};
    MapTimeCursor cursor;
    EnginePlaybackCalls calls;
};

class SimulationEngineTest : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        host.machine.start();
        flushQueuedCalls(&host.machine);
        host.machine.openProject();
        flushQueuedCalls(&host.machine);
        PlaybackAPI::loadProject(-1, QStringLiteral("/p"), false);
        PlaybackAPI::startEngine();
        PlaybackAPI::suspendTicks();
    }
    void TearDown() override
    {
        if (PlaybackAPI::isEngineRunning())
            PlaybackAPI::stopEngine();
        PlaybackAPI::unloadProject();
        PlaybackAPI::resumeTicks();
        QCoreApplication::removePostedEvents(QCoreApplication::instance());
        KindTableDatabaseTest::TearDown();
    }

    SimulationEngineTestHost host;
};

TEST_F(SimulationEngineTest, StartJumpAndStopOnTheEngineThread)
{
    SimulationController controller(host);
    controller.resetForActivatedProject();
    ASSERT_TRUE(PlaybackAPI::isEngineRunning());

    controller.stateMachine().play();
    EXPECT_FALSE(PlaybackAPI::isTicksSuspended());
    EXPECT_FALSE(PlaybackAPI::isClockFrozen());
    flushQueuedCalls(&host.machine);
    EXPECT_TRUE(host.machine.projectSimulationActive()->active());

    // Forward at rate 1: 10 s, that is 1000 engine centiseconds, on top of the running time.
    const std::uint64_t before = PlaybackAPI::getCurrentTime();
    controller.stateMachine().jumpForward();
    const std::uint64_t after = PlaybackAPI::getCurrentTime();
    EXPECT_GE(after, before + 1000);
    EXPECT_LT(after, before + 1000 + 500);

    controller.stateMachine().pause();
    PlaybackAPI::waitForEngine();
    EXPECT_TRUE(PlaybackAPI::isClockFrozen());

    controller.stateMachine().stopAndReset();
    EXPECT_TRUE(PlaybackAPI::isTicksSuspended());
    flushQueuedCalls(&host.machine);
    EXPECT_FALSE(host.machine.projectSimulationActive()->active());
    EXPECT_TRUE(controller.stateMachine().isStopped());
}

} // namespace
