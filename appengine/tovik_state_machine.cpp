#include "appengine/tovik_state_machine.h"

#include "appengine/active_sibling_event_transition.h"
#include "appengine/confirmed_event_transition.h"
#include "appengine/fixture_array_painter_state.h"
#include "appengine/fixture_order_state.h"
#include "appengine/fixture_painter_state.h"
#include "appengine/fixture_sampler_editor_state.h"
#include "appengine/flush_queued_calls.h"
#include "appengine/freeform_space_painter_state.h"
#include "appengine/mode_state_host.h"
#include "appengine/move_fixtures_state.h"
#include "appengine/move_scenes_state.h"
#include "appengine/move_stations_state.h"
#include "appengine/project_simulation_state.h"
#include "appengine/scene_editor_access.h"
#include "appengine/scene_editor_state.h"
#include "appengine/scene_painter_state.h"
#include "appengine/space_painter_state.h"
#include "appengine/station_painter_state.h"
#include "appengine/theme_icon_hook.h"
#include "appengine/timeline_element_painter_state.h"
#include "appengine/tovik_state_change_event.h"

#include "zelkor_core/state_machine_event_transition.h"
#include "zelkor_core/zelkor_state.h"

#include <QHistoryState>

namespace {

// An unguarded transition from source to target on the event class's type.
template <class Event> void addEventTransition(QState* source, QAbstractState* target)
{
    auto* transition = new StateMachineEventTransition(Event::type());
    transition->setTargetState(target);
    source->addTransition(transition);
}

ZelkorState* plainState(const char* name, QState* parent)
{
    return new ZelkorState(QLatin1String(name), parent);
}

void setCommitIcons(CommittableState* state)
{
    state->commitAction()->setIcon(ThemeIconHook::icon(
        QStringLiteral("commit"), {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}}));
    state->cancelAction()->setIcon(ThemeIconHook::icon(QStringLiteral("cancel")));
}

void setFinishIcon(FinishableState* state)
{
    state->finishAction()->setIcon(ThemeIconHook::icon(QStringLiteral("finish")));
}

} // namespace

TovikStateMachine::TovikStateMachine(ModeStateHost& host, QObject* parent)
    : QStateMachine(parent), m_host(host), m_stack(this), m_deferredCalls(this)
{
    m_projectClosed = plainState("ProjectClosed", this);
    setInitialState(m_projectClosed);
    m_projectOpen = plainState("ProjectOpen", this);
    addEventTransition<OpenProjectEvent>(m_projectClosed, m_projectOpen);
    addEventTransition<CloseProjectEvent>(m_projectOpen, m_projectClosed);

    m_arrange = new ZelkorState(QStringLiteral("Arrange"), QState::ParallelStates, m_projectOpen);
    m_projectOpen->setInitialState(m_arrange);
    auto* modeRegion = new QState(m_arrange);
    m_select = plainState("Select", modeRegion);
    modeRegion->setInitialState(m_select);

    m_painter = plainState("Painter", modeRegion);
    addEventTransition<ExitPainterEvent>(m_painter, m_select);
    addEventTransition<ExitCurrentModeEvent>(m_painter, m_select);
    addEventTransition<SwitchContextEvent>(m_painter, m_select);
    addEventTransition<ActivateProjectSimulationEvent>(m_painter, m_select);

    m_moveFixtures =
        new MoveFixturesState(&m_stack, QStringLiteral("MoveFixtures"), modeRegion, m_host);
    addEventTransition<StartMovingFixturesEvent>(m_select, m_moveFixtures);
    addEventTransition<FinishMovingFixturesEvent>(m_moveFixtures, m_select);
    m_moveScenes = new MoveScenesState(&m_stack, QStringLiteral("MoveScenes"), modeRegion);
    addEventTransition<StartMovingScenesEvent>(m_select, m_moveScenes);
    addEventTransition<FinishMovingScenesEvent>(m_moveScenes, m_select);
    m_moveStations = new MoveStationsState(&m_stack, QStringLiteral("MoveStations"), modeRegion);
    addEventTransition<StartMovingStationsEvent>(m_select, m_moveStations);
    addEventTransition<FinishMovingStationsEvent>(m_moveStations, m_select);

    createProjectSimulationStates();
    createFixturePainterStates();
    createScenePainterStates();
    createSceneEditorStates();
    createSpacePainterStates();
    createSpaceEditStates();
    createSpaceFixtureSamplerStates();
    createStationPainterStates();
    createFixtureOrderStates();
}

TovikStateMachine::~TovikStateMachine() = default;

void TovikStateMachine::createProjectSimulationStates()
{
    m_projectSimulation = plainState("ProjectSimulation", m_arrange);
    auto* idle = plainState("ProjectSimulationIdle", m_projectSimulation);
    m_projectSimulationIdle = idle;
    m_projectSimulationActive = new ProjectSimulationState(
        &m_stack, QStringLiteral("ProjectSimulationActive"), m_projectSimulation);
    // A simulation that ran when an editor opened runs again when Arrange comes back.
    createSimulationHistory();

    addEventTransition<ActivateProjectSimulationEvent>(idle, m_projectSimulationActive);
    addEventTransition<DeactivateProjectSimulationEvent>(m_projectSimulationActive, idle);
    addEventTransition<ActivateStationPainterEvent>(m_projectSimulationActive, idle);
    addEventTransition<ActivateScenePainterEvent>(m_projectSimulationActive, idle);
    addEventTransition<ActivateSpacePainterEvent>(m_projectSimulationActive, idle);
    // Escape stops the simulation only when it is not closing a mode of the canvas first.
    auto* escape = new ActiveSiblingEventTransition(ExitCurrentModeEvent::type(), m_select);
    escape->setTargetState(idle);
    m_projectSimulationActive->addTransition(escape);
}

void TovikStateMachine::createSimulationHistory()
{
    auto* history = new QHistoryState(QHistoryState::ShallowHistory, m_projectSimulation);
    history->setDefaultState(m_projectSimulationIdle);
    m_projectSimulation->setInitialState(history);
    delete m_simulationHistory;
    m_simulationHistory = history;
}

void TovikStateMachine::createFixturePainterStates()
{
    m_fixturePainter =
        new FixturePainterState(&m_stack, QStringLiteral("FixturePainter"), m_painter, m_host);
    m_singleFixturePainter = plainState("SingleFixturePainter", m_fixturePainter);
    m_fixturePainter->setInitialState(m_singleFixturePainter);
    m_fixtureArrayPainter = new FixtureArrayPainterState(
        &m_stack, QStringLiteral("FixtureArrayPainter"), m_fixturePainter, m_host);
    m_rectangularFixtureArrayPainter =
        plainState("RectangularFixtureArrayPainter", m_fixtureArrayPainter);
    m_circularFixtureArrayPainter =
        plainState("CircularFixtureArrayPainter", m_fixtureArrayPainter);
    // The array tool comes back with the shape used last.
    auto* shapeHistory = new QHistoryState(QHistoryState::ShallowHistory, m_fixtureArrayPainter);
    shapeHistory->setDefaultState(m_rectangularFixtureArrayPainter);
    m_fixtureArrayPainter->setInitialState(shapeHistory);
    m_endingArrayPainterState = plainState("EndingArrayPainterState", m_fixturePainter);

    addEventTransition<ActivateFixturePainterEvent>(m_select, m_fixturePainter);
    addEventTransition<DeactivateFixturePainterEvent>(m_fixturePainter, m_select);
    addEventTransition<ActivateFixtureArrayPainterEvent>(m_singleFixturePainter,
                                                         m_fixtureArrayPainter);
    addEventTransition<CommitAndCompleteFixtureArrayPainterEvent>(m_fixtureArrayPainter,
                                                                  m_singleFixturePainter);
    addEventTransition<EndingFixtureArrayPainterEvent>(m_fixtureArrayPainter,
                                                       m_endingArrayPainterState);
    addEventTransition<ExitCurrentModeEvent>(m_fixtureArrayPainter, m_endingArrayPainterState);
    addEventTransition<CompleteArrayPaintingEvent>(m_endingArrayPainterState,
                                                   m_singleFixturePainter);
    addEventTransition<ActivateRectangleFixtureArrayPainterEvent>(m_circularFixtureArrayPainter,
                                                                  m_rectangularFixtureArrayPainter);
    addEventTransition<ActivateCircleFixtureArrayPainterEvent>(m_rectangularFixtureArrayPainter,
                                                               m_circularFixtureArrayPainter);
}

void TovikStateMachine::createScenePainterStates()
{
    m_scenePainter =
        new ScenePainterState(&m_stack, QStringLiteral("ScenePainter"), m_painter, m_host);
    addEventTransition<ActivateScenePainterEvent>(m_select, m_scenePainter);
    addEventTransition<DeactivateScenePainterEvent>(m_scenePainter, m_select);
}

void TovikStateMachine::createSceneEditorStates()
{
    m_sceneEditor =
        new SceneEditorState(&m_stack, QStringLiteral("SceneEditor"), m_projectOpen, m_host);
    m_editScene = plainState("EditScene", m_sceneEditor);
    m_timelineElementPainter = new TimelineElementPainterState(
        &m_stack, QStringLiteral("TimelineElementPainter"), m_sceneEditor);
    m_editSceneFixtureSampler = new FixtureSamplerEditorState(
        &m_stack, QStringLiteral("EditSceneFixtureSampler"), m_sceneEditor, m_host);

    addEventTransition<ActivateSceneEditorEvent>(m_arrange, m_editScene);
    addEventTransition<DeactivateSceneEditorEvent>(m_sceneEditor, m_arrange);
    auto* escape = new ConfirmedEventTransition(ExitCurrentModeEvent::type(),
                                                [this] { return confirmSceneEditorExit(); });
    escape->setTargetState(m_arrange);
    m_sceneEditor->addTransition(escape);
    addEventTransition<ActivateTimelineElementPainterEvent>(m_editScene, m_timelineElementPainter);
    addEventTransition<DeactivateTimelineElementPainterEvent>(m_timelineElementPainter,
                                                              m_editScene);
    addEventTransition<ActivateSceneEditorEvent>(m_timelineElementPainter, m_editScene);
    addEventTransition<ExitCurrentModeEvent>(m_timelineElementPainter, m_editScene);
    addEventTransition<ActivateFixtureSamplerEditorEvent>(m_editScene, m_editSceneFixtureSampler);
    addEventTransition<DeactivateFixtureSamplerEditorEvent>(m_editSceneFixtureSampler, m_editScene);
    addEventTransition<ExitCurrentModeEvent>(m_editSceneFixtureSampler, m_editScene);
}

void TovikStateMachine::createSpacePainterStates()
{
    m_spacePainter =
        new SpacePainterState(&m_stack, QStringLiteral("SpacePainter"), m_painter, m_host);
    m_spacePainterIdle = plainState("SpacePainterIdle", m_spacePainter);
    m_spacePainter->setInitialState(m_spacePainterIdle);
    m_rectangleSpacePainter = plainState("RectangleSpacePainter", m_spacePainter);
    m_freeformSpacePainter = new FreeformSpacePainterState(
        &m_stack, QStringLiteral("FreeformSpacePainter"), m_spacePainter);

    addEventTransition<ActivateSpacePainterEvent>(m_select, m_spacePainter);
    addEventTransition<DeactivateSpacePainterEvent>(m_spacePainter, m_select);
    addEventTransition<ActivateRectangleSpacePainterEvent>(m_spacePainterIdle,
                                                           m_rectangleSpacePainter);
    addEventTransition<ResetSpacePainterEvent>(m_rectangleSpacePainter, m_spacePainterIdle);
    addEventTransition<ExitCurrentModeEvent>(m_rectangleSpacePainter, m_spacePainterIdle);
    addEventTransition<ActivateFreeformSpacePainterEvent>(m_spacePainterIdle,
                                                          m_freeformSpacePainter);
    addEventTransition<ResetSpacePainterEvent>(m_freeformSpacePainter, m_spacePainterIdle);
    addEventTransition<ExitCurrentModeEvent>(m_freeformSpacePainter, m_spacePainterIdle);
}

void TovikStateMachine::createSpaceEditStates()
{
    auto* spaceEdit = plainState("SpaceEdit", m_arrange);
    auto* idle = plainState("SpaceEditIdle", spaceEdit);
    spaceEdit->setInitialState(idle);
    m_spaceEditActive = plainState("SpaceEditActive", spaceEdit);

    addEventTransition<ActivateSpaceEditorEvent>(idle, m_spaceEditActive);
    addEventTransition<DeactivateSpaceEditorEvent>(m_spaceEditActive, idle);
    addEventTransition<SwitchContextEvent>(m_spaceEditActive, idle);
}

void TovikStateMachine::createSpaceFixtureSamplerStates()
{
    m_editSpaceFixtureSampler = new FixtureSamplerEditorState(
        &m_stack, QStringLiteral("EditSpaceFixtureSampler"), m_projectOpen, m_host);
    addEventTransition<ActivateFixtureSamplerEditorEvent>(m_arrange, m_editSpaceFixtureSampler);
    addEventTransition<DeactivateFixtureSamplerEditorEvent>(m_editSpaceFixtureSampler, m_arrange);
    addEventTransition<ExitCurrentModeEvent>(m_editSpaceFixtureSampler, m_arrange);
}

void TovikStateMachine::createStationPainterStates()
{
    m_stationPainter =
        new StationPainterState(&m_stack, QStringLiteral("StationPainter"), m_painter, m_host);
    addEventTransition<ActivateStationPainterEvent>(m_select, m_stationPainter);
    addEventTransition<DeactivateStationPainterEvent>(m_stationPainter, m_select);
}

void TovikStateMachine::createFixtureOrderStates()
{
    m_editFixtureOrder =
        new FixtureOrderState(&m_stack, QStringLiteral("EditFixtureOrder"), m_projectOpen, m_host);
    addEventTransition<ActivateFixtureOrderEditorEvent>(m_arrange, m_editFixtureOrder);
    addEventTransition<DeactivateFixtureOrderEditorEvent>(m_editFixtureOrder, m_arrange);
    addEventTransition<ExitCurrentModeEvent>(m_editFixtureOrder, m_arrange);
}

void TovikStateMachine::openProject()
{
    postEvent(new OpenProjectEvent);
}

void TovikStateMachine::closeProject()
{
    // The simulation region is idle when ProjectOpen is left, so its history starts the next
    // project without a simulation.
    postEvent(new DeactivateProjectSimulationEvent);
    postEvent(new CloseProjectEvent);
    flushQueuedCalls(this);
    // Left from an editor beside Arrange, the history still holds the simulation that ran when
    // the editor opened, and Qt keeps a recording until its region is left again: a fresh
    // history state starts the next project idle.
    if (m_projectClosed->active())
        createSimulationHistory();
}

void TovikStateMachine::retranslate()
{
    m_editFixtureOrder->retranslate();
    m_editSceneFixtureSampler->retranslate();
    m_editSpaceFixtureSampler->retranslate();
    m_fixtureArrayPainter->retranslate();
    m_fixturePainter->retranslate();
    m_freeformSpacePainter->retranslate();
    m_moveScenes->retranslate();
    m_moveStations->retranslate();
    m_projectSimulationActive->retranslate();
    m_sceneEditor->retranslate();
    m_scenePainter->retranslate();
    m_spacePainter->retranslate();
    m_stationPainter->retranslate();
    m_timelineElementPainter->retranslate();
}

void TovikStateMachine::updateIcons()
{
    for (CommittableState* state : std::initializer_list<CommittableState*>{
             m_editFixtureOrder, m_editSceneFixtureSampler, m_editSpaceFixtureSampler,
             m_fixtureArrayPainter, m_sceneEditor})
        setCommitIcons(state);
    for (FinishableState* state : std::initializer_list<FinishableState*>{
             m_fixturePainter, m_projectSimulationActive, m_scenePainter, m_spacePainter,
             m_stationPainter, m_timelineElementPainter})
        setFinishIcon(state);
    m_freeformSpacePainter->cancelAction()->setIcon(ThemeIconHook::icon(QStringLiteral("cancel")));
}

bool TovikStateMachine::confirmSceneEditorExit()
{
    SceneEditorAccess* editor = m_host.sceneEditor();
    if (!editor || !editor->editedSceneType())
        return false;
    if (!editor->hasUncommittedChanges())
        return editor->closeCurrentScene();
    askToCloseSceneLater();
    return false;
}

void TovikStateMachine::askToCloseSceneLater()
{
    if (m_sceneQuestionPending)
        return;
    m_sceneQuestionPending = true;
    QMetaObject::invokeMethod(
        &m_deferredCalls,
        [this] {
            m_sceneQuestionPending = false;
            // The edit may have ended, or the project closed, in the meantime.
            if (!m_sceneEditor->active())
                return;
            SceneEditorAccess* editor = m_host.sceneEditor();
            if (editor && editor->closeCurrentScene() && m_sceneEditor->active())
                postEvent(new DeactivateSceneEditorEvent);
        },
        Qt::QueuedConnection);
}
