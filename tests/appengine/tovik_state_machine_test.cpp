// The mode machine: its configuration after start, the transitions (one table of event
// sequences and the atomic states they end in), history, closing the project, the state stack
// and the scene editor's Escape.
#include "recording_mode_state_host.h"

#include "appengine/fixture_array_painter_state.h"
#include "appengine/fixture_painter_state.h"
#include "appengine/flush_queued_calls.h"
#include "appengine/project_simulation_state.h"
#include "appengine/scene_painter_state.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"

#include "zelkor_core/zelkor_state.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

#define EVENT_ENTRY(Tag)                                                                           \
    {                                                                                              \
        QStringLiteral(#Tag), [] { return new Tag##Event; }                                        \
    }
const std::map<QString, std::function<QEvent*()>>& eventMakers()
{
    static const std::map<QString, std::function<QEvent*()>> makers = {
        EVENT_ENTRY(OpenProject),
        EVENT_ENTRY(CloseProject),
        EVENT_ENTRY(SwitchContext),
        EVENT_ENTRY(ExitCurrentMode),
        EVENT_ENTRY(ExitPainter),
        EVENT_ENTRY(StartMovingFixtures),
        EVENT_ENTRY(FinishMovingFixtures),
        EVENT_ENTRY(StartMovingScenes),
        EVENT_ENTRY(FinishMovingScenes),
        EVENT_ENTRY(StartMovingStations),
        EVENT_ENTRY(FinishMovingStations),
        EVENT_ENTRY(ActivateFixturePainter),
        EVENT_ENTRY(DeactivateFixturePainter),
        EVENT_ENTRY(ActivateFixtureArrayPainter),
        EVENT_ENTRY(CompleteArrayPainting),
        EVENT_ENTRY(ActivateRectangleFixtureArrayPainter),
        EVENT_ENTRY(ActivateCircleFixtureArrayPainter),
        EVENT_ENTRY(CommitAndCompleteFixtureArrayPainter),
        EVENT_ENTRY(EndingFixtureArrayPainter),
        EVENT_ENTRY(ActivateScenePainter),
        EVENT_ENTRY(DeactivateScenePainter),
        EVENT_ENTRY(ActivateSpacePainter),
        EVENT_ENTRY(DeactivateSpacePainter),
        EVENT_ENTRY(ActivateRectangleSpacePainter),
        EVENT_ENTRY(ActivateFreeformSpacePainter),
        EVENT_ENTRY(ResetSpacePainter),
        EVENT_ENTRY(ActivateSpaceEditor),
        EVENT_ENTRY(DeactivateSpaceEditor),
        EVENT_ENTRY(ActivateStationPainter),
        EVENT_ENTRY(DeactivateStationPainter),
        EVENT_ENTRY(ActivateSceneEditor),
        EVENT_ENTRY(DeactivateSceneEditor),
        EVENT_ENTRY(ActivateTimelineElementPainter),
        EVENT_ENTRY(DeactivateTimelineElementPainter),
        EVENT_ENTRY(ActivateFixtureSamplerEditor),
        EVENT_ENTRY(DeactivateFixtureSamplerEditor),
        EVENT_ENTRY(ActivateFixtureOrderEditor),
        EVENT_ENTRY(DeactivateFixtureOrderEditor),
        EVENT_ENTRY(ActivateProjectSimulation),
        EVENT_ENTRY(DeactivateProjectSimulation),
    };
    return makers;
}
#undef EVENT_ENTRY

class StateMachineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        machine.start();
        flushQueuedCalls(&machine);
    }

    void post(const QString& name)
    {
        const auto found = eventMakers().find(name);
        ASSERT_NE(found, eventMakers().end()) << name.toStdString();
        machine.postEvent(found->second());
        flushQueuedCalls(&machine);
    }

    void postAll(const QStringList& names)
    {
        for (const QString& name : names)
            post(name);
    }

    // The object names of the active states without child states, sorted.
    QStringList activeLeaves() const
    {
        QStringList names;
        for (QAbstractState* state : machine.configuration()) {
            if (state->findChildren<QAbstractState*>(QString(), Qt::FindDirectChildrenOnly)
                    .isEmpty())
                names << state->objectName();
        }
        names.sort();
        return names;
    }

    QStringList stackNames()
    {
        QStringList names;
        for (TovikState* state : machine.stateStack().states())
            names << state->objectName();
        return names;
    }

    RecordingModeStateHost host;
    TovikStateMachine machine{host};
};

TEST(StateMachineStartTest, NotStartedHasNoActiveState)
{
    RecordingModeStateHost host;
    TovikStateMachine machine(host);
    EXPECT_TRUE(machine.configuration().isEmpty());
    EXPECT_FALSE(machine.projectClosed()->active());
}

TEST_F(StateMachineTest, StartedAndFlushedIsInProjectClosedOnly)
{
    EXPECT_EQ(machine.configuration().size(), 1);
    EXPECT_TRUE(machine.projectClosed()->active());
    EXPECT_TRUE(machine.stateStack().states().empty());
    EXPECT_EQ(machine.stateStack().top(), nullptr);
}

TEST_F(StateMachineTest, EventsInProjectClosedChangeNothing)
{
    postAll({"ActivateFixturePainter", "ActivateSceneEditor", "CloseProject",
             "ActivateProjectSimulation", "ExitCurrentMode"});
    EXPECT_EQ(activeLeaves(), QStringList{"ProjectClosed"});
    EXPECT_TRUE(machine.stateStack().states().empty());
}

TEST_F(StateMachineTest, EventsNoTransitionKnowsAreDropped)
{
    post(QStringLiteral("OpenProject"));
    post(QStringLiteral("ActivateSpacePainter"));
    const auto unknown = QEvent::Type(QEvent::registerEventType());
    machine.postEvent(new QEvent(unknown));
    machine.postEvent(new QEvent(QEvent::User));
    flushQueuedCalls(&machine);
    EXPECT_EQ(activeLeaves(),
              (QStringList{"ProjectSimulationIdle", "SpaceEditIdle", "SpacePainterIdle"}));
    EXPECT_EQ(stackNames(), QStringList{"SpacePainter"});
}

TEST_F(StateMachineTest, StatesCarryTheirNames)
{
    for (const char* name : {"ProjectClosed",
                             "ProjectOpen",
                             "Arrange",
                             "Select",
                             "Painter",
                             "ProjectSimulation",
                             "ProjectSimulationIdle",
                             "ProjectSimulationActive",
                             "SpaceEdit",
                             "SpaceEditIdle",
                             "SpaceEditActive",
                             "FixturePainter",
                             "SingleFixturePainter",
                             "FixtureArrayPainter",
                             "RectangularFixtureArrayPainter",
                             "CircularFixtureArrayPainter",
                             "EndingArrayPainterState",
                             "MoveFixtures",
                             "MoveScenes",
                             "MoveStations",
                             "ScenePainter",
                             "SceneEditor",
                             "EditScene",
                             "TimelineElementPainter",
                             "EditSceneFixtureSampler",
                             "SpacePainter",
                             "SpacePainterIdle",
                             "RectangleSpacePainter",
                             "FreeformSpacePainter",
                             "EditSpaceFixtureSampler",
                             "StationPainter",
                             "EditFixtureOrder"})
        EXPECT_EQ(machine.findChildren<QAbstractState*>(QLatin1String(name)).size(), 1) << name;
    EXPECT_EQ(machine.arrange()->childMode(), QState::ParallelStates);
}

struct TransitionCase
{
    const char* label;
    QStringList events;
    QStringList leaves;
};

class TransitionTest : public StateMachineTest, public ::testing::WithParamInterface<TransitionCase>
{
};

TEST_P(TransitionTest, EndsInTheExpectedStates)
{
    const TransitionCase& c = GetParam();
    post(QStringLiteral("OpenProject"));
    postAll(c.events);
    QStringList expected = c.leaves;
    expected.sort();
    EXPECT_EQ(activeLeaves(), expected);
}

const QString idle = QStringLiteral("ProjectSimulationIdle");
const QString running = QStringLiteral("ProjectSimulationActive");
const QString spaceIdle = QStringLiteral("SpaceEditIdle");

// Arrange's three regions with the mode region in `mode`.
QStringList arrange(const QString& mode, const QString& simulation = idle,
                    const QString& spaceEdit = spaceIdle)
{
    QStringList leaves{mode, simulation, spaceEdit};
    leaves.sort();
    return leaves;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TransitionTest,
    ::testing::Values(
        TransitionCase{"Open", {}, arrange("Select")},
        TransitionCase{"RectangleSpace",
                       {"ActivateSpacePainter", "ActivateRectangleSpacePainter"},
                       arrange("RectangleSpacePainter")},
        TransitionCase{"EscapeRectangleSpace",
                       {"ActivateSpacePainter", "ActivateRectangleSpacePainter", "ExitCurrentMode"},
                       arrange("SpacePainterIdle")},
        TransitionCase{"EscapeTwice",
                       {"ActivateSpacePainter", "ActivateRectangleSpacePainter", "ExitCurrentMode",
                        "ExitCurrentMode"},
                       arrange("Select")},
        TransitionCase{
            "FreeformReset",
            {"ActivateSpacePainter", "ActivateFreeformSpacePainter", "ResetSpacePainter"},
            arrange("SpacePainterIdle")},
        TransitionCase{"Freeform",
                       {"ActivateSpacePainter", "ActivateFreeformSpacePainter"},
                       arrange("FreeformSpacePainter")},
        TransitionCase{"DeactivateSpacePainter",
                       {"ActivateSpacePainter", "DeactivateSpacePainter"},
                       arrange("Select")},
        TransitionCase{"Simulation", {"ActivateProjectSimulation"}, arrange("Select", running)},
        TransitionCase{"SimulationStopped",
                       {"ActivateProjectSimulation", "DeactivateProjectSimulation"},
                       arrange("Select")},
        TransitionCase{"EscapeStopsSimulation",
                       {"ActivateProjectSimulation", "ExitCurrentMode"},
                       arrange("Select")},
        TransitionCase{"FixturePainterKeepsSimulation",
                       {"ActivateProjectSimulation", "ActivateFixturePainter"},
                       arrange("SingleFixturePainter", running)},
        TransitionCase{"FirstEscapeClosesOnlyThePainter",
                       {"ActivateProjectSimulation", "ActivateFixturePainter", "ExitCurrentMode"},
                       arrange("Select", running)},
        TransitionCase{"SecondEscapeStopsTheSimulation",
                       {"ActivateProjectSimulation", "ActivateFixturePainter", "ExitCurrentMode",
                        "ExitCurrentMode"},
                       arrange("Select")},
        TransitionCase{"ScenePainterStopsSimulation",
                       {"ActivateProjectSimulation", "ActivateScenePainter"},
                       arrange("ScenePainter")},
        TransitionCase{"SpacePainterStopsSimulation",
                       {"ActivateProjectSimulation", "ActivateSpacePainter"},
                       arrange("SpacePainterIdle")},
        TransitionCase{"StationPainterStopsSimulation",
                       {"ActivateProjectSimulation", "ActivateStationPainter"},
                       arrange("StationPainter")},
        TransitionCase{
            "ScenePainterInAnotherModeStillStopsSimulation",
            {"ActivateProjectSimulation", "ActivateFixturePainter", "ActivateScenePainter"},
            arrange("SingleFixturePainter")},
        TransitionCase{"SimulationClosesThePainter",
                       {"ActivateScenePainter", "ActivateProjectSimulation"},
                       arrange("Select", running)},
        TransitionCase{"ExitPainter", {"ActivateScenePainter", "ExitPainter"}, arrange("Select")},
        TransitionCase{"DeactivateScenePainter",
                       {"ActivateScenePainter", "DeactivateScenePainter"},
                       arrange("Select")},
        TransitionCase{"StationPainter",
                       {"ActivateStationPainter", "DeactivateStationPainter"},
                       arrange("Select")},
        TransitionCase{"ArrayPainter",
                       {"ActivateFixturePainter", "ActivateFixtureArrayPainter"},
                       arrange("RectangularFixtureArrayPainter")},
        TransitionCase{"CircleArray",
                       {"ActivateFixturePainter", "ActivateFixtureArrayPainter",
                        "ActivateCircleFixtureArrayPainter"},
                       arrange("CircularFixtureArrayPainter")},
        TransitionCase{"BackToRectangle",
                       {"ActivateFixturePainter", "ActivateFixtureArrayPainter",
                        "ActivateCircleFixtureArrayPainter",
                        "ActivateRectangleFixtureArrayPainter"},
                       arrange("RectangularFixtureArrayPainter")},
        TransitionCase{"EscapeEndsArray",
                       {"ActivateFixturePainter", "ActivateFixtureArrayPainter", "ExitCurrentMode"},
                       arrange("EndingArrayPainterState")},
        TransitionCase{"EndingArray",
                       {"ActivateFixturePainter", "ActivateFixtureArrayPainter",
                        "EndingFixtureArrayPainter", "CompleteArrayPainting"},
                       arrange("SingleFixturePainter")},
        TransitionCase{"CommitArray",
                       {"ActivateFixturePainter", "ActivateFixtureArrayPainter",
                        "CommitAndCompleteFixtureArrayPainter"},
                       arrange("SingleFixturePainter")},
        TransitionCase{"ArrayShapeHistory",
                       {"ActivateFixturePainter", "ActivateFixtureArrayPainter",
                        "ActivateCircleFixtureArrayPainter", "CommitAndCompleteFixtureArrayPainter",
                        "ActivateFixtureArrayPainter"},
                       arrange("CircularFixtureArrayPainter")},
        TransitionCase{
            "DeactivateFixturePainter",
            {"ActivateFixturePainter", "ActivateFixtureArrayPainter", "DeactivateFixturePainter"},
            arrange("Select")},
        TransitionCase{"SwitchContextClosesPainterAndSpaceEdit",
                       {"ActivateSpacePainter", "ActivateSpaceEditor", "SwitchContext"},
                       arrange("Select")},
        TransitionCase{
            "SpaceEdit", {"ActivateSpaceEditor"}, arrange("Select", idle, "SpaceEditActive")},
        TransitionCase{
            "SpaceEditEnds", {"ActivateSpaceEditor", "DeactivateSpaceEditor"}, arrange("Select")},
        TransitionCase{"MoveFixtures", {"StartMovingFixtures"}, arrange("MoveFixtures")},
        TransitionCase{
            "MoveFixturesEnds", {"StartMovingFixtures", "FinishMovingFixtures"}, arrange("Select")},
        TransitionCase{"MoveScenes", {"StartMovingScenes"}, arrange("MoveScenes")},
        TransitionCase{
            "MoveScenesEnds", {"StartMovingScenes", "FinishMovingScenes"}, arrange("Select")},
        TransitionCase{
            "MoveStations", {"StartMovingStations", "FinishMovingStations"}, arrange("Select")},
        TransitionCase{"NoMoveWhilePainting",
                       {"ActivateStationPainter", "StartMovingScenes"},
                       arrange("StationPainter")},
        TransitionCase{"EscapeDoesNotEndAMove",
                       {"StartMovingScenes", "ExitCurrentMode"},
                       arrange("MoveScenes")},
        TransitionCase{"SceneEditor", {"ActivateSceneEditor"}, {"EditScene"}},
        TransitionCase{
            "SceneEditorEnds", {"ActivateSceneEditor", "DeactivateSceneEditor"}, arrange("Select")},
        TransitionCase{"SceneEditorLeavesPainterAndSpaceEdit",
                       {"ActivateSpacePainter", "ActivateSpaceEditor", "ActivateSceneEditor",
                        "DeactivateSceneEditor"},
                       arrange("Select")},
        TransitionCase{
            "SceneEditorRestoresSimulation",
            {"ActivateProjectSimulation", "ActivateSceneEditor", "DeactivateSceneEditor"},
            arrange("Select", running)},
        TransitionCase{"TimelinePainter",
                       {"ActivateSceneEditor", "ActivateTimelineElementPainter"},
                       {"TimelineElementPainter"}},
        TransitionCase{"TimelinePainterEscape",
                       {"ActivateSceneEditor", "ActivateTimelineElementPainter", "ExitCurrentMode"},
                       {"EditScene"}},
        TransitionCase{"TimelinePainterDeactivate",
                       {"ActivateSceneEditor", "ActivateTimelineElementPainter",
                        "DeactivateTimelineElementPainter"},
                       {"EditScene"}},
        TransitionCase{
            "TimelinePainterNewScene",
            {"ActivateSceneEditor", "ActivateTimelineElementPainter", "ActivateSceneEditor"},
            {"EditScene"}},
        TransitionCase{"SceneSampler",
                       {"ActivateSceneEditor", "ActivateFixtureSamplerEditor"},
                       {"EditSceneFixtureSampler"}},
        TransitionCase{"SceneSamplerEscape",
                       {"ActivateSceneEditor", "ActivateFixtureSamplerEditor", "ExitCurrentMode"},
                       {"EditScene"}},
        TransitionCase{"SceneSamplerEnds",
                       {"ActivateSceneEditor", "ActivateFixtureSamplerEditor",
                        "DeactivateFixtureSamplerEditor"},
                       {"EditScene"}},
        TransitionCase{
            "SpaceSampler", {"ActivateFixtureSamplerEditor"}, {"EditSpaceFixtureSampler"}},
        TransitionCase{"SpaceSamplerEscape",
                       {"ActivateFixtureSamplerEditor", "ExitCurrentMode"},
                       arrange("Select")},
        TransitionCase{"SpaceSamplerEnds",
                       {"ActivateFixtureSamplerEditor", "DeactivateFixtureSamplerEditor"},
                       arrange("Select")},
        TransitionCase{"FixtureOrder", {"ActivateFixtureOrderEditor"}, {"EditFixtureOrder"}},
        TransitionCase{"FixtureOrderEscape",
                       {"ActivateFixtureOrderEditor", "ExitCurrentMode"},
                       arrange("Select")},
        TransitionCase{"FixtureOrderEnds",
                       {"ActivateFixtureOrderEditor", "DeactivateFixtureOrderEditor"},
                       arrange("Select")},
        TransitionCase{
            "FixtureOrderRestoresSimulation",
            {"ActivateProjectSimulation", "ActivateFixtureOrderEditor", "ExitCurrentMode"},
            arrange("Select", running)},
        TransitionCase{"NoPainterInAnEditor",
                       {"ActivateFixtureOrderEditor", "ActivateScenePainter"},
                       {"EditFixtureOrder"}},
        TransitionCase{"CloseFromArrayPainter",
                       {"ActivateFixturePainter", "ActivateFixtureArrayPainter", "CloseProject"},
                       {"ProjectClosed"}},
        TransitionCase{"CloseFromTimelinePainter",
                       {"ActivateSceneEditor", "ActivateTimelineElementPainter", "CloseProject"},
                       {"ProjectClosed"}},
        TransitionCase{"CloseFromFixtureOrder",
                       {"ActivateFixtureOrderEditor", "CloseProject"},
                       {"ProjectClosed"}},
        TransitionCase{
            "EventsAfterClose",
            {"CloseProject", "ActivateScenePainter", "ExitCurrentMode", "DeactivateSceneEditor"},
            {"ProjectClosed"}},
        TransitionCase{"Reopen", {"CloseProject", "OpenProject"}, arrange("Select")}),
    [](const ::testing::TestParamInfo<TransitionCase>& info) { return info.param.label; });

TEST_F(StateMachineTest, StackHoldsTheActiveModeStatesInEntryOrder)
{
    post(QStringLiteral("OpenProject"));
    EXPECT_TRUE(stackNames().isEmpty());
    postAll({"ActivateProjectSimulation", "ActivateFixturePainter", "ActivateFixtureArrayPainter"});
    EXPECT_EQ(stackNames(),
              (QStringList{"ProjectSimulationActive", "FixturePainter", "FixtureArrayPainter"}));
    EXPECT_EQ(machine.stateStack().top(), machine.fixtureArrayPainter());
    for (QAction* action : machine.fixtureArrayPainter()->actions())
        EXPECT_TRUE(action->isEnabled());
    post(QStringLiteral("ExitCurrentMode"));
    post(QStringLiteral("ExitCurrentMode"));
    EXPECT_EQ(stackNames(), QStringList{"ProjectSimulationActive"});
    for (QAction* action : machine.fixturePainter()->actions())
        EXPECT_FALSE(action->isEnabled());
}

TEST_F(StateMachineTest, CloseProjectEmptiesTheStackAndDisablesActions)
{
    post(QStringLiteral("OpenProject"));
    postAll({"ActivateProjectSimulation", "ActivateFixturePainter", "ActivateFixtureArrayPainter"});
    machine.closeProject();
    EXPECT_EQ(activeLeaves(), QStringList{"ProjectClosed"});
    EXPECT_TRUE(machine.stateStack().states().empty());
    for (TovikState* state : {static_cast<TovikState*>(machine.fixturePainter()),
                              static_cast<TovikState*>(machine.fixtureArrayPainter()),
                              static_cast<TovikState*>(machine.projectSimulationActive())})
        for (QAction* action : state->actions())
            EXPECT_FALSE(action->isEnabled()) << state->objectName().toStdString();
}

TEST_F(StateMachineTest, CloseProjectStopsTheSimulationFirst)
{
    post(QStringLiteral("OpenProject"));
    post(QStringLiteral("ActivateProjectSimulation"));
    machine.closeProject(); // processed before it returns, no flush here
    EXPECT_EQ(activeLeaves(), QStringList{"ProjectClosed"});
    machine.openProject();
    flushQueuedCalls(&machine);
    EXPECT_EQ(activeLeaves(), arrange("Select"));

    // Closing by the bare event instead leaves the simulation in the history.
    post(QStringLiteral("ActivateProjectSimulation"));
    post(QStringLiteral("CloseProject"));
    post(QStringLiteral("OpenProject"));
    EXPECT_EQ(activeLeaves(), arrange("Select", running));
}

// An editor beside Arrange keeps the simulation that ran when it opened; closing the project
// from there must not hand that simulation to the next project.
class CloseFromEditorTest : public StateMachineTest,
                            public ::testing::WithParamInterface<const char*>
{
};

TEST_P(CloseFromEditorTest, NextProjectStartsWithoutASimulation)
{
    postAll({"OpenProject", "ActivateProjectSimulation", QString::fromUtf8(GetParam())});
    ASSERT_FALSE(machine.arrange()->active());
    machine.closeProject();
    ASSERT_EQ(activeLeaves(), QStringList{"ProjectClosed"});
    post(QStringLiteral("OpenProject"));
    EXPECT_EQ(activeLeaves(), arrange("Select"));
    EXPECT_TRUE(stackNames().isEmpty());

    // The history still works within the next project.
    postAll({"ActivateProjectSimulation", "ActivateFixtureOrderEditor", "ExitCurrentMode"});
    EXPECT_EQ(activeLeaves(), arrange("Select", running));
}

INSTANTIATE_TEST_SUITE_P(Editors, CloseFromEditorTest,
                         ::testing::Values("ActivateSceneEditor", "ActivateFixtureOrderEditor",
                                           "ActivateFixtureSamplerEditor"));

TEST_F(StateMachineTest, HooksRunAfterTheStatesOwnWork)
{
    QStringList log;
    machine.scenePainter()->setEntryHook([&](TovikState& state) {
        log << QStringLiteral("enter ") + state.objectName();
        log << QString::number(host.filter != nullptr);
    });
    machine.scenePainter()->setExitHook([&](TovikState& state) {
        log << QStringLiteral("exit ") + state.objectName();
        log << QString::number(host.filter != nullptr);
    });
    postAll({"OpenProject", "ActivateScenePainter", "ExitPainter"});
    EXPECT_EQ(log, (QStringList{"enter ScenePainter", "1", "exit ScenePainter", "0"}));
    machine.scenePainter()->setEntryHook({});
    post(QStringLiteral("ActivateScenePainter"));
    EXPECT_EQ(log.size(), 4);
}

class SceneEditorEscapeTest : public StateMachineTest
{
protected:
    void SetUp() override
    {
        StateMachineTest::SetUp();
        host.editor.sceneType = 0;
        postAll({"OpenProject", "ActivateSceneEditor"});
        ASSERT_EQ(activeLeaves(), QStringList{"EditScene"});
    }

    // Runs what was deferred to the next turn of the event loop.
    static void nextLoopTurn() { QCoreApplication::processEvents(); }
};

TEST_F(SceneEditorEscapeTest, CleanEditClosesAtOnce)
{
    post(QStringLiteral("ExitCurrentMode"));
    EXPECT_EQ(activeLeaves(), arrange("Select"));
    EXPECT_EQ(host.editor.closeCalls, 1);
}

TEST_F(SceneEditorEscapeTest, NoSceneOrNoEditorRefuses)
{
    host.editor.sceneType.reset();
    post(QStringLiteral("ExitCurrentMode"));
    EXPECT_EQ(activeLeaves(), QStringList{"EditScene"});
    host.hasSceneEditor = false;
    post(QStringLiteral("ExitCurrentMode"));
    nextLoopTurn();
    flushQueuedCalls(&machine);
    EXPECT_EQ(activeLeaves(), QStringList{"EditScene"});
    EXPECT_EQ(host.editor.closeCalls, 0);
}

TEST_F(SceneEditorEscapeTest, UncommittedEditIsAskedAboutAfterTheStep)
{
    host.editor.uncommitted = true;
    post(QStringLiteral("ExitCurrentMode"));
    post(QStringLiteral("ExitCurrentMode"));
    EXPECT_EQ(activeLeaves(), QStringList{"EditScene"});
    EXPECT_EQ(host.editor.closeCalls, 0);
    nextLoopTurn();
    EXPECT_EQ(host.editor.closeCalls, 1);
    flushQueuedCalls(&machine);
    EXPECT_EQ(activeLeaves(), arrange("Select"));
}

TEST_F(SceneEditorEscapeTest, CancelledQuestionKeepsTheEditor)
{
    host.editor.uncommitted = true;
    host.editor.userConfirms = false;
    post(QStringLiteral("ExitCurrentMode"));
    nextLoopTurn();
    flushQueuedCalls(&machine);
    EXPECT_EQ(host.editor.closeCalls, 1);
    EXPECT_EQ(activeLeaves(), QStringList{"EditScene"});
}

TEST_F(SceneEditorEscapeTest, EventsPostedBeforeTheQuestionAreProcessedFirst)
{
    host.editor.uncommitted = true;
    post(QStringLiteral("ExitCurrentMode"));
    post(QStringLiteral("CloseProject"));
    EXPECT_EQ(activeLeaves(), QStringList{"ProjectClosed"});
    nextLoopTurn();
    flushQueuedCalls(&machine);
    // The editor had already gone: nobody is asked.
    EXPECT_EQ(host.editor.closeCalls, 0);
    EXPECT_EQ(activeLeaves(), QStringList{"ProjectClosed"});
}

} // namespace
