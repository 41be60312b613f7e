// The simulation controller: the strategy chosen for each kind of scene in the scene editor,
// the project simulation kept across the scene editor, the editing tools that stop the
// simulation, and project activation and deactivation.
#include "recording_simulation_host.h"

#include "support/kind_table_database.h"

#include "appengine/flush_queued_calls.h"
#include "appengine/project_simulation_state.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/static_simulator_strategy.h"
#include "appengine/simulation/timeline_simulator_strategy.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_text.h"

#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el_type.h"

#include "archive/object_access.h"

#include <QAction>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

namespace {

using namespace std::chrono_literals;
using M = SimulatorStateMachine;

class SimulationControllerTest : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        host.machine.start();
        flushQueuedCalls(&host.machine);
        host.machine.openProject();
        flushQueuedCalls(&host.machine);
        controller = std::make_unique<SimulationController>(
            host, [this] { return instant; },
            [] { return QDateTime(QDate(2026, 9, 1), QTime(8, 0), Qt::LocalTime); });
    }
    void TearDown() override
    {
        controller.reset();
        KindTableDatabaseTest::TearDown();
    }

    std::uint32_t addTimeline(int elements)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto timeline = Archive::ObjectPtr<Timeline>::create();
            timeline->setLength(600000);
            TimelineBuilder::Operations ops;
            for (int i = 0; i < elements; ++i) {
                TimelineEl el;
                el.setType(GradientPresetType);
                timeline->addElement(el, i * 2000, i * 2000 + 1000, 0, 0, Timeline::noElement,
                                     0xFFFFFFFFu, ops);
            }
            Archive::addObject(getArrayIdForType<Timeline>(), id, timeline);
        });
        return id;
    }
    std::uint32_t addScene(std::uint8_t type, std::uint32_t content)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto scene = Archive::ObjectPtr<Scene>::create();
            scene->setType(type);
            scene->setContent(content);
            Archive::addObject(getArrayIdForType<Scene>(), id, scene);
        });
        return id;
    }
    void post(QEvent* event)
    {
        host.machine.postEvent(event);
        flushQueuedCalls(&host.machine);
    }
    bool anyActionEnabled() const
    {
        for (int kind = 0; kind < SimulatorActions::KindCount; ++kind) {
            if (controller->actions().action(kind)->isEnabled())
                return true;
        }
        return false;
    }

    SimulatedAbsoluteTime::Instant instant{100s};
    RecordingSimulationHost host;
    std::unique_ptr<SimulationController> controller;
};

TEST_F(SimulationControllerTest, NoStrategyUntilAProjectIsActivated)
{
    EXPECT_EQ(controller->currentStrategy(), nullptr);
    EXPECT_FALSE(anyActionEnabled());
    EXPECT_FALSE(controller->actions().action(SimulatorActions::Pause)->isVisible());
    controller->resetForActivatedProject();
    EXPECT_EQ(controller->currentStrategy(), &controller->projectStrategy());
    EXPECT_TRUE(controller->stateMachine().isStopped());
    EXPECT_TRUE(controller->actions().action(SimulatorActions::Play)->isEnabled());
    EXPECT_FALSE(controller->actions().action(SimulatorActions::Forward)->isEnabled());
    EXPECT_FALSE(controller->actions().action(SimulatorActions::Backward)->isVisible());
    EXPECT_EQ(controller->clock().dateTime(), QDateTime(QDate(2026, 9, 1), QTime(8, 0), Qt::UTC));
}

TEST_F(SimulationControllerTest, StrategyByScene)
{
    const std::uint32_t full = addTimeline(2);
    const std::uint32_t empty = addTimeline(0);
    struct Case
    {
        const char* name;
        std::uint32_t scene;
        // "static", "timeline" or "" (none).
        QString strategy;
        std::int32_t fade;
        std::uint8_t state;
        bool controls;
    };
    const Case cases[] = {
        {"static", addScene(Scene::Static, 4), "static", 0, M::Playing, false},
        {"dynamic", addScene(Scene::Dynamic, full), "timeline", 0, M::Playing, false},
        {"timeline", addScene(Scene::Timeline, full), "timeline",
         TimelineSimulatorStrategy::ownFade, M::Playing, true},
        {"empty timeline", addScene(Scene::Timeline, empty), "timeline",
         TimelineSimulatorStrategy::ownFade, M::Stopped, true},
        {"timeline without its timeline", addScene(Scene::Timeline, 999), "timeline",
         TimelineSimulatorStrategy::ownFade, M::Stopped, true},
        {"off scene", addScene(Scene::Off, 4), "", 0, M::Stopped, false},
        {"missing scene", 4711, "", 0, M::Stopped, false},
        {"no scene", Archive::INVALID_OBJECT, "", 0, M::Stopped, false},
    };
    for (const Case& c : cases) {
        controller->onCurrentSceneChanged(c.scene);
        SimulatorStrategy* current = controller->currentStrategy();
        const auto* timeline = dynamic_cast<TimelineSimulatorStrategy*>(current);
        const QString kind = dynamic_cast<StaticSimulatorStrategy*>(current) ? "static"
                             : timeline                                      ? "timeline"
                                                                             : "";
        EXPECT_EQ(kind, c.strategy) << c.name;
        if (timeline)
            EXPECT_EQ(timeline->startFade(), c.fade) << c.name;
        EXPECT_EQ(controller->stateMachine().state(), c.state) << c.name;
        EXPECT_EQ(controller->stateMachine().controls() != nullptr, c.controls) << c.name;
        EXPECT_EQ(controller->tickTimer().isActive(), c.controls && c.state == M::Playing)
            << c.name;
        // Without controls every action stays disabled; a stopped timeline offers Play.
        EXPECT_EQ(anyActionEnabled(), c.controls) << c.name;
    }
}

TEST_F(SimulationControllerTest, TimelineStopRemovesThePlaybackCursor)
{
    const std::uint32_t scene = addScene(Scene::Timeline, addTimeline(1));
    controller->onCurrentSceneChanged(scene);
    host.calls.position = 1500;
    controller->tickTimer().force();
    EXPECT_EQ(host.cursor.entries.at(TimeCursorAccess::Playback), 1500);
    controller->actions().action(SimulatorActions::Stop)->trigger();
    EXPECT_EQ(host.cursor.entries.count(TimeCursorAccess::Playback), 0u);
    EXPECT_TRUE(controller->stateMachine().isStopped());
}

TEST_F(SimulationControllerTest, SceneEditorInAndOutRestoresTheProjectSimulation)
{
    const std::uint32_t scene = addScene(Scene::Static, 2);
    for (std::uint8_t state : {M::Playing, M::Paused}) {
        controller->resetForActivatedProject();
        controller->stateMachine().play();
        if (state == M::Paused)
            controller->stateMachine().pause();
        flushQueuedCalls(&host.machine);
        ASSERT_TRUE(host.machine.projectSimulationActive()->active());
        host.calls.engineTime = 5000;

        post(new ActivateSceneEditorEvent);
        ASSERT_TRUE(controller->savedProjectState().has_value());
        EXPECT_EQ(controller->savedProjectState()->state, state);
        EXPECT_EQ(controller->savedProjectState()->time, 50000);
        EXPECT_TRUE(controller->stateMachine().isStopped());
        controller->onCurrentSceneChanged(scene);
        EXPECT_EQ(controller->stateMachine().state(), M::Playing);
        host.calls.take();

        post(new DeactivateSceneEditorEvent);
        EXPECT_EQ(controller->currentStrategy(), &controller->projectStrategy());
        EXPECT_EQ(controller->stateMachine().state(), state);
        EXPECT_FALSE(controller->savedProjectState().has_value());
        const QStringList calls = host.calls.take();
        // Restarted without resetting what plays, at the same engine time.
        EXPECT_FALSE(calls.contains("resetPlayback"));
        EXPECT_TRUE(calls.contains("jumpClock -1 0"));
        EXPECT_EQ(calls.contains("setClockPaused 1"), state == M::Paused);
        EXPECT_TRUE(host.machine.projectSimulationActive()->active());

        controller->stateMachine().stopAndReset();
        flushQueuedCalls(&host.machine);
        controller->resetForDeactivatedProject();
        EXPECT_FALSE(controller->savedProjectState().has_value());
    }
}

// A timeline or dynamic scene's simulation releases every playback, so what the tags and the
// schedule had playing is gone: the project simulation comes back reset, as a start resets it,
// and then at the engine time it had. A timeline that never played released nothing.
TEST_F(SimulationControllerTest, AfterATimelineSimulationTheProjectSimulationComesBackReset)
{
    const std::uint32_t timeline = addScene(Scene::Timeline, addTimeline(1));
    const std::uint32_t dynamic = addScene(Scene::Dynamic, addTimeline(1));
    const std::uint32_t empty = addScene(Scene::Timeline, addTimeline(0));
    const std::uint32_t still = addScene(Scene::Static, 2);
    struct Visit
    {
        std::vector<std::uint32_t> scenes;
        bool reset;
    };
    const std::vector<Visit> visits{{{timeline}, true},
                                    {{dynamic}, true},
                                    {{timeline, still}, true},
                                    {{empty}, false},
                                    {{still}, false}};
    for (const Visit& visit : visits) {
        for (std::uint8_t state : {M::Playing, M::Paused}) {
            controller->resetForActivatedProject();
            controller->stateMachine().play();
            if (state == M::Paused)
                controller->stateMachine().pause();
            flushQueuedCalls(&host.machine);
            host.calls.engineTime = 5000;

            post(new ActivateSceneEditorEvent);
            for (const std::uint32_t scene : visit.scenes)
                controller->onCurrentSceneChanged(scene);
            host.calls.take();

            post(new DeactivateSceneEditorEvent);
            EXPECT_EQ(controller->stateMachine().state(), state);
            const QStringList calls = host.calls.take();
            // Not a first start: the start-up triggers do not run again.
            EXPECT_FALSE(calls.contains("resetPlayback"));
            const int reset = calls.indexOf("restorePlayback");
            EXPECT_EQ(reset >= 0, visit.reset) << calls.join(", ").toStdString();
            if (visit.reset) {
                // Reset while the engine runs, before the schedule is given the clock and the
                // engine clock is set back to its time.
                EXPECT_LT(calls.indexOf("runEngine"), reset);
                EXPECT_GT(calls.indexOf(QRegularExpression("setScheduleDateTime .*")), reset);
                EXPECT_GT(calls.indexOf("jumpClock -1 0"), reset);
            }
            EXPECT_EQ(calls.contains("setClockPaused 1"), state == M::Paused);
            EXPECT_EQ(controller->clock().dateTime(),
                      QDateTime(QDate(2026, 9, 1), QTime(8, 0), Qt::LocalTime));

            // A later return without a timeline simulation resets nothing.
            post(new ActivateSceneEditorEvent);
            controller->onCurrentSceneChanged(still);
            host.calls.take();
            post(new DeactivateSceneEditorEvent);
            const QStringList later = host.calls.take();
            EXPECT_FALSE(later.contains("resetPlayback"));
            EXPECT_FALSE(later.contains("restorePlayback"));

            controller->stateMachine().stopAndReset();
            flushQueuedCalls(&host.machine);
            controller->resetForDeactivatedProject();
        }
    }
}

// In the program the editor announces its scene at once and the mode machine leaves the
// project simulation on a later turn: the project's state is kept all the same, the scene's own
// simulation keeps playing, and the editor's tool bar says why the project simulation stopped.
TEST_F(SimulationControllerTest, TheEditorsAnnouncementComesFirstInTheProgram)
{
    const std::uint32_t scene = addScene(Scene::Static, 2);
    const std::uint32_t timeline = addScene(Scene::Timeline, addTimeline(1));
    TovikStateText& tip = *host.machine.sceneEditor()->stateText();
    for (const std::uint32_t edited : {scene, timeline}) {
        controller->resetForActivatedProject();
        controller->stateMachine().play();
        flushQueuedCalls(&host.machine);
        host.calls.engineTime = 5000;

        host.announceScene(int(edited));
        EXPECT_NE(controller->currentStrategy(), &controller->projectStrategy());
        ASSERT_TRUE(controller->savedProjectState().has_value());
        EXPECT_EQ(controller->savedProjectState()->state, M::Playing);
        EXPECT_EQ(controller->savedProjectState()->time, 50000);
        post(new ActivateSceneEditorEvent);
        EXPECT_EQ(controller->stateMachine().state(), M::Playing)
            << "leaving the project simulation does not stop the edit's simulation";
        EXPECT_FALSE(tip.tip().isEmpty());

        host.announceScene(-1);
        post(new DeactivateSceneEditorEvent);
        EXPECT_EQ(controller->currentStrategy(), &controller->projectStrategy());
        EXPECT_EQ(controller->stateMachine().state(), M::Playing);
        EXPECT_TRUE(tip.tip().isEmpty());
        controller->stateMachine().stopAndReset();
        flushQueuedCalls(&host.machine);
        controller->resetForDeactivatedProject();
    }
}

// A project simulation the user ended ("End project simulation" while it plays) stays ended:
// a scene editor opened later does not say it stopped it, nor starts it again when left.
TEST_F(SimulationControllerTest, AnEndedProjectSimulationStaysEndedAfterTheSceneEditor)
{
    const std::uint32_t scene = addScene(Scene::Timeline, addTimeline(1));
    controller->resetForActivatedProject();
    controller->stateMachine().play();
    flushQueuedCalls(&host.machine);
    ASSERT_TRUE(host.machine.projectSimulationActive()->active());

    host.machine.projectSimulationActive()->finishAction()->trigger();
    flushQueuedCalls(&host.machine);
    flushQueuedCalls(controller.get());
    ASSERT_FALSE(host.machine.projectSimulationActive()->active());
    EXPECT_TRUE(controller->stateMachine().isStopped());
    EXPECT_FALSE(controller->savedProjectState().has_value());

    host.announceScene(int(scene));
    post(new ActivateSceneEditorEvent);
    EXPECT_EQ(controller->stateMachine().state(), M::Playing) << "the edit's own simulation";
    EXPECT_TRUE(host.machine.sceneEditor()->stateText()->tip().isEmpty())
        << "no project simulation was stopped for this edit";
    host.announceScene(-1);
    post(new DeactivateSceneEditorEvent);
    EXPECT_EQ(controller->currentStrategy(), &controller->projectStrategy());
    EXPECT_TRUE(controller->stateMachine().isStopped());
    EXPECT_FALSE(host.machine.projectSimulationActive()->active());
}

// Leaving the project simulation for the scene painter keeps its state for the editor that
// the painter opens.
TEST_F(SimulationControllerTest, TheScenePainterKeepsTheProjectSimulationForTheEditor)
{
    controller->resetForActivatedProject();
    controller->stateMachine().play();
    flushQueuedCalls(&host.machine);
    ASSERT_TRUE(host.machine.projectSimulationActive()->active());

    post(new ActivateScenePainterEvent);
    flushQueuedCalls(controller.get());
    ASSERT_TRUE(host.machine.scenePainter()->active());
    ASSERT_TRUE(controller->savedProjectState().has_value());
    EXPECT_EQ(controller->savedProjectState()->state, M::Playing);
}

// The scene painter ended without opening a scene in the editor (Escape, its Finish action, a
// second click on its library entry) keeps nothing: the project simulation stays stopped, the
// editor's tool bar does not say it stopped it, and a later scene edit does not start it again.
TEST_F(SimulationControllerTest, TheScenePainterEndedWithoutAnEditKeepsNothing)
{
    const std::uint32_t scene = addScene(Scene::Timeline, addTimeline(1));
    TovikStateText& tip = *host.machine.sceneEditor()->stateText();
    const std::vector<std::function<QEvent*()>> ends{
        [] { return new ExitCurrentModeEvent; }, [] { return new ExitPainterEvent; },
        [] { return new DeactivateScenePainterEvent; }};
    for (std::size_t end = 0; end < ends.size(); ++end) {
        for (std::uint8_t state : {M::Playing, M::Paused}) {
            controller->resetForActivatedProject();
            controller->stateMachine().play();
            if (state == M::Paused)
                controller->stateMachine().pause();
            flushQueuedCalls(&host.machine);
            ASSERT_TRUE(host.machine.projectSimulationActive()->active());

            post(new ActivateScenePainterEvent);
            flushQueuedCalls(controller.get());
            ASSERT_TRUE(host.machine.scenePainter()->active());
            ASSERT_TRUE(controller->savedProjectState().has_value());

            post(ends[end]());
            flushQueuedCalls(controller.get());
            ASSERT_FALSE(host.machine.scenePainter()->active()) << end;
            EXPECT_FALSE(controller->savedProjectState().has_value()) << end << " " << int(state);
            EXPECT_TRUE(tip.tip().isEmpty()) << end;
            EXPECT_TRUE(controller->stateMachine().isStopped());
            EXPECT_FALSE(host.machine.projectSimulationActive()->active());

            host.announceScene(int(scene));
            post(new ActivateSceneEditorEvent);
            EXPECT_TRUE(tip.tip().isEmpty()) << end;
            host.announceScene(-1);
            post(new DeactivateSceneEditorEvent);
            flushQueuedCalls(controller.get());
            EXPECT_EQ(controller->currentStrategy(), &controller->projectStrategy());
            EXPECT_TRUE(controller->stateMachine().isStopped()) << end << " " << int(state);
            EXPECT_FALSE(host.machine.projectSimulationActive()->active()) << end;
            controller->resetForDeactivatedProject();
        }
    }
}

// A scene placed with the painter opens in the editor as the painter ends: the state kept
// when the painter started comes back when the editor is left.
TEST_F(SimulationControllerTest, ASceneThePainterPlacedGivesTheProjectSimulationBackAfterItsEdit)
{
    const std::uint32_t scene = addScene(Scene::Static, 2);
    for (std::uint8_t state : {M::Playing, M::Paused}) {
        controller->resetForActivatedProject();
        controller->stateMachine().play();
        if (state == M::Paused)
            controller->stateMachine().pause();
        flushQueuedCalls(&host.machine);
        host.calls.engineTime = 5000;
        post(new ActivateScenePainterEvent);
        flushQueuedCalls(controller.get());

        // The new scene is announced before the painter's end reaches the mode machine.
        host.announceScene(int(scene));
        post(new DeactivateScenePainterEvent);
        post(new ActivateSceneEditorEvent);
        flushQueuedCalls(controller.get());
        ASSERT_TRUE(host.machine.sceneEditor()->active());
        ASSERT_TRUE(controller->savedProjectState().has_value());
        EXPECT_FALSE(host.machine.sceneEditor()->stateText()->tip().isEmpty());

        host.announceScene(-1);
        post(new DeactivateSceneEditorEvent);
        EXPECT_EQ(controller->stateMachine().state(), state);
        EXPECT_TRUE(host.machine.projectSimulationActive()->active());
        controller->stateMachine().stopAndReset();
        flushQueuedCalls(&host.machine);
        controller->resetForDeactivatedProject();
    }
}

TEST_F(SimulationControllerTest, ForwardAtRateSixtyMovesClockAndEngineTenMinutes)
{
    controller->resetForActivatedProject();
    controller->clock().setRate(60);
    controller->stateMachine().play();
    host.calls.take();
    const QDateTime before = controller->clock().dateTime();
    controller->actions().action(SimulatorActions::Forward)->trigger();
    EXPECT_EQ(before.secsTo(controller->clock().dateTime()), 600);
    const QStringList calls = host.calls.take();
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.first(), "jumpClock -1 60000");
}

TEST_F(SimulationControllerTest, EditingToolsStopAndReset)
{
    const std::uint32_t scene = addScene(Scene::Timeline, addTimeline(1));
    struct Case
    {
        int helper;
        bool stops;
    };
    const Case cases[] = {{0, true}, {1, false}, {4, false}, {5, true},   {8, false},
                          {9, true}, {10, true}, {11, true}, {12, false}, {-1, false}};
    for (const Case& c : cases) {
        controller->onCurrentSceneChanged(scene);
        ASSERT_EQ(controller->stateMachine().state(), M::Playing);
        host.calls.take();
        if (QAction* action = host.helperAction(c.helper))
            action->trigger();
        else
            controller->onHelperActionTriggered(c.helper);
        EXPECT_EQ(controller->stateMachine().isStopped(), c.stops) << c.helper;
        EXPECT_EQ(host.calls.take().contains("haltEngine"), c.stops) << c.helper;
    }

    controller->onCurrentSceneChanged(scene);
    post(new ActivateSceneEditorEvent);
    post(new ActivateTimelineElementPainterEvent);
    EXPECT_TRUE(controller->stateMachine().isStopped());
}

TEST_F(SimulationControllerTest, PlayProjectOnlyWhenStopped)
{
    controller->playProjectIfStopped();
    EXPECT_EQ(controller->currentStrategy(), nullptr);
    controller->resetForActivatedProject();
    controller->playProjectIfStopped();
    EXPECT_EQ(controller->stateMachine().state(), M::Playing);
    controller->stateMachine().pause();
    controller->playProjectIfStopped();
    EXPECT_EQ(controller->stateMachine().state(), M::Paused);
}

} // namespace
