// Project deactivation on a real project: the step table and its services, the runtime stop, a
// failing step, the wait for the frame-array build, and a second project on the same engine.
#include "engine_project_test.h"

#include "build/build_task.h"
#include "components/lx_engine/playback/playback_api.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "model/programming/timeline_builder_operations.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <map>

namespace {

using EngineTest::EngineProjectTest;
using EngineTest::ProgressValues;
using EngineTest::ThrowingEngineService;

// The detach calls of the step table, in order: member and step, the runtimes at step 31.
const std::vector<std::string> detachOrder = {
    "49:detach:1",   "87:detach:3",   "98:detach:4",   "73:detach:4",  "19:detach:5",
    "23:detach:7",   "92:detach:8",   "90:detach:8",   "88:detach:8",  "74:detach:10",
    "77:detach:10",  "86:detach:10",  "34:detach:11",  "35:detach:11", "37:detach:11",
    "39:detach:11",  "57:detach:13",  "59:detach:14",  "24:detach:15", "62:detach:16",
    "64:detach:17",  "56:detach:18",  "54:detach:19",  "53:detach:19", "65:detach:20",
    "69:detach:20",  "43:detach:21",  "63:detach:23",  "42:detach:24", "28:detach:24",
    "61:detach:25",  "25:detach:26",  "29:detach:28",  "60:detach:29", "22:detach:30",
    "129:detach:31", "128:detach:31", "130:detach:31", "31:detach:33", "8:detach:34",
    "7:detach:34",   "6:detach:35",   "20:detach:37"};

class ProjectDeactivationTest : public EngineProjectTest
{
};

TEST_F(ProjectDeactivationTest, OneStageOfThirtySevenStepsInTheTableOrder)
{
    activate();
    log.clear();
    ProgressValues progress;
    ProgressHandler handler(&ProgressValues::onProgress, nullptr, &progress);
    engine->deactivateProject(handler);
    EXPECT_EQ(progress.advancesOf(37), 37);
    EXPECT_EQ(handler.stageCount(), 0);
    EXPECT_TRUE(handler.text().isEmpty());
    EXPECT_EQ(entries("detach"), detachOrder);
    EXPECT_TRUE(entries("attach").empty());
    EXPECT_FALSE(engine->hasActiveProject());
}

TEST_F(ProjectDeactivationTest, TheRuntimeIsStoppedAndThePlaybackEngineLetGo)
{
    activate();
    ASSERT_TRUE(PlaybackAPI::isEngineRunning());
    deactivate();
    EXPECT_FALSE(PlaybackAPI::isEngineRunning());
    EXPECT_EQ(PlaybackEngine::get().triggerManager(), nullptr);
}

TEST_F(ProjectDeactivationTest, AnEngineDeletedWithItsProjectAttachedStopsTheRuntime)
{
    activate();
    ASSERT_TRUE(PlaybackAPI::isEngineRunning());
    engine.reset();
    EXPECT_FALSE(PlaybackAPI::isEngineRunning());
    EXPECT_EQ(PlaybackEngine::get().triggerManager(), nullptr);
}

TEST_F(ProjectDeactivationTest, TheSpaceColourSearchStartsAgainAtTheFirstColour)
{
    activate();
    engine->setNextSpaceColourIndex(6);
    deactivate();
    EXPECT_EQ(engine->nextSpaceColourIndex(), 0);
}

TEST_F(ProjectDeactivationTest, ASecondProjectOpensOnTheSameServices)
{
    activate();
    deactivate();
    closeProject(project);
    project = openProject();
    log.clear();
    activate();
    EXPECT_TRUE(engine->hasActiveProject());
    EXPECT_TRUE(PlaybackAPI::isEngineRunning());
    const auto* ioModules = engine->serviceAs<RecordingEngineService>(130);
    ASSERT_NE(ioModules, nullptr);
    EXPECT_EQ(ioModules->lastContext.project, project.get());
    EXPECT_EQ(ioModules->lastContext.projectFolder, folder());
    EXPECT_EQ(entries("attach").size(), 41u);
    deactivate();
    EXPECT_EQ(entries("detach"), detachOrder);
}

class FailingDeactivationTest : public EngineProjectTest
{
protected:
    void registerServices() override
    {
        EngineServiceFactories::set(24, [this](TovikAppEngine&) {
            return std::make_unique<ThrowingEngineService>(24, log, -1, 15);
        });
    }
};

TEST_F(FailingDeactivationTest, AFailingStepEndsTheRunAndLeavesNoRuntimeRunning)
{
    activate();
    log.clear();
    ProgressValues progress;
    ProgressHandler handler(&ProgressValues::onProgress, nullptr, &progress);
    EXPECT_THROW(engine->deactivateProject(handler), std::runtime_error);
    EXPECT_EQ(handler.stageCount(), 0);
    EXPECT_EQ(progress.advancesOf(37), 14);
    const auto detached = entries("detach");
    const std::vector<std::string> expected = {"129:detach:31", "128:detach:31", "130:detach:31"};
    ASSERT_GE(detached.size(), 3u);
    EXPECT_EQ(detached[detached.size() - 4], "24:detach:15");
    EXPECT_EQ(std::vector<std::string>(detached.end() - 3, detached.end()), expected);
    EXPECT_FALSE(PlaybackAPI::isEngineRunning());
    EXPECT_FALSE(engine->hasActiveProject());

    engine->serviceAs<ThrowingEngineService>(24)->m_detachStep = -1;
    activate();
    EXPECT_TRUE(PlaybackAPI::isEngineRunning());
}

class FailingRuntimeStopTest : public EngineProjectTest
{
protected:
    void registerServices() override
    {
        EngineServiceFactories::set(129, [this](TovikAppEngine&) {
            return std::make_unique<ThrowingEngineService>(129, log, -1, 31);
        });
    }
    void TearDown() override
    {
        // A playback thread left running by a fault would trap every later test.
        if (PlaybackAPI::isEngineRunning())
            PlaybackAPI::stopEngine();
        EngineProjectTest::TearDown();
    }
};

TEST_F(FailingRuntimeStopTest, AScriptStopThatFailsStillStopsPlaybackTriggersAndIoModules)
{
    activate();
    log.clear();
    EXPECT_THROW(deactivate(), std::runtime_error);
    ASSERT_FALSE(PlaybackAPI::isEngineRunning());
    const auto detached = entries("detach");
    ASSERT_GE(detached.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(detached.end() - 3, detached.end()),
              (std::vector<std::string>{"129:detach:31", "128:detach:31", "130:detach:31"}));
    EXPECT_EQ(PlaybackEngine::get().triggerManager(), nullptr);
    EXPECT_FALSE(engine->hasActiveProject());

    engine->serviceAs<ThrowingEngineService>(129)->m_detachStep = -1;
    activate();
    EXPECT_TRUE(PlaybackAPI::isEngineRunning());
}

TEST_F(ProjectDeactivationTest, WaitingWhileIdleReturnsAtOnceWithoutAStage)
{
    activate();
    ProgressValues progress;
    ProgressHandler handler(&ProgressValues::onProgress, nullptr, &progress);
    ASSERT_EQ(BuildTask::pendingCount(), 0);
    engine->waitForBackgroundTasks(handler);
    EXPECT_TRUE(progress.values.empty());
    EXPECT_EQ(handler.stageCount(), 0);
    EXPECT_EQ(handler.text(), QStringLiteral("Waiting for background tasks to finish..."));
}

// Holds the builds until the wait has opened its stage, so that the wait sees them pending.
struct HeldBuilds
{
    std::atomic<bool> waiting{false};
    std::atomic<int> built{0};
    static void onProgress(qint64, qint64, void* self)
    {
        static_cast<HeldBuilds*>(self)->waiting = true;
    }
};

TEST_F(ProjectDeactivationTest, WaitingReturnsOnceTheQueuedBuildsAreDone)
{
    activate();
    HeldBuilds held;
    BuildTask::setRequestHandler(BuildTask::TimelineKey,
                                 [&held](std::uint32_t, const BuildRequest&,
                                         const std::atomic<bool>&) -> std::optional<BuildRequest> {
                                     for (int i = 0; i < 500 && !held.waiting; ++i)
                                         QThread::msleep(10);
                                     ++held.built;
                                     return std::nullopt;
                                 });
    std::map<unsigned, TimelineBuilder::Operations> changes;
    for (unsigned timeline : {2u, 3u, 5u})
        changes[timeline].addTimePoint(100);
    BuildTask::queueRebuilds(changes);
    ASSERT_EQ(BuildTask::pendingCount(), 3);
    ProgressHandler handler(&HeldBuilds::onProgress, nullptr, &held);
    engine->waitForBackgroundTasks(handler);
    EXPECT_TRUE(held.waiting.load());
    EXPECT_EQ(BuildTask::pendingCount(), 0);
    EXPECT_EQ(held.built.load(), 3);
    EXPECT_EQ(handler.stageCount(), 0);
    BuildTask::setRequestHandler(BuildTask::TimelineKey, {});
}

} // namespace
