// The state machine of the user-interface modes: no project, arranging the plan (with the
// painters, the move modes, the simulation and space editing as parallel regions), the scene
// editor, the pixel-grid and fixture-order editors. Widgets, painters and editors never switch
// modes themselves: they post a state-change event and the transitions decide. Painters and
// editors follow "their" state through its signals or its entry and exit hooks.
//
// Owned by the engine, which starts it and flushes it once near the end of its construction,
// so that ProjectClosed is active from then on. Main thread only.
#pragma once

#include "appengine/tovik_state_stack.h"

#include <QStateMachine>

class FixtureArrayPainterState;
class FixtureOrderState;
class FixturePainterState;
class FixtureSamplerEditorState;
class FreeformSpacePainterState;
class QHistoryState;
class ModeStateHost;
class MoveFixturesState;
class MoveScenesState;
class MoveStationsState;
class ProjectSimulationState;
class SceneEditorState;
class ScenePainterState;
class SpacePainterState;
class StationPainterState;
class TimelineElementPainterState;
class ZelkorState;

class TovikStateMachine : public QStateMachine
{
public:
    explicit TovikStateMachine(ModeStateHost& host, QObject* parent = nullptr);
    ~TovikStateMachine() override;

    // Posts OpenProjectEvent.
    void openProject();
    // Stops a running simulation, leaves the project and processes both before returning.
    void closeProject();
    // The user texts of the mode states, after a language change.
    void retranslate();
    // The themed icons of the state actions, at start-up and after a theme change.
    void updateIcons();

    TovikStateStack& stateStack() { return m_stack; }

    ZelkorState* projectClosed() const { return m_projectClosed; }
    ZelkorState* projectOpen() const { return m_projectOpen; }
    ZelkorState* arrange() const { return m_arrange; }
    ZelkorState* select() const { return m_select; }
    ZelkorState* painter() const { return m_painter; }
    ProjectSimulationState* projectSimulationActive() const { return m_projectSimulationActive; }
    FixtureOrderState* editFixtureOrder() const { return m_editFixtureOrder; }
    FixturePainterState* fixturePainter() const { return m_fixturePainter; }
    ZelkorState* singleFixturePainter() const { return m_singleFixturePainter; }
    FixtureArrayPainterState* fixtureArrayPainter() const { return m_fixtureArrayPainter; }
    ZelkorState* circularFixtureArrayPainter() const { return m_circularFixtureArrayPainter; }
    ZelkorState* rectangularFixtureArrayPainter() const { return m_rectangularFixtureArrayPainter; }
    ZelkorState* endingArrayPainterState() const { return m_endingArrayPainterState; }
    MoveFixturesState* moveFixtures() const { return m_moveFixtures; }
    ScenePainterState* scenePainter() const { return m_scenePainter; }
    SceneEditorState* sceneEditor() const { return m_sceneEditor; }
    ZelkorState* editScene() const { return m_editScene; }
    TimelineElementPainterState* timelineElementPainter() const { return m_timelineElementPainter; }
    FixtureSamplerEditorState* editSceneFixtureSampler() const { return m_editSceneFixtureSampler; }
    MoveScenesState* moveScenes() const { return m_moveScenes; }
    SpacePainterState* spacePainter() const { return m_spacePainter; }
    ZelkorState* spacePainterIdle() const { return m_spacePainterIdle; }
    FreeformSpacePainterState* freeformSpacePainter() const { return m_freeformSpacePainter; }
    ZelkorState* rectangleSpacePainter() const { return m_rectangleSpacePainter; }
    FixtureSamplerEditorState* editSpaceFixtureSampler() const { return m_editSpaceFixtureSampler; }
    ZelkorState* spaceEditActive() const { return m_spaceEditActive; }
    StationPainterState* stationPainter() const { return m_stationPainter; }
    MoveStationsState* moveStations() const { return m_moveStations; }

private:
    void createProjectSimulationStates();
    // Makes the simulation region's initial history state anew, forgetting what it recorded.
    void createSimulationHistory();
    void createFixturePainterStates();
    void createScenePainterStates();
    void createSceneEditorStates();
    void createSpacePainterStates();
    void createSpaceEditStates();
    void createSpaceFixtureSamplerStates();
    void createStationPainterStates();
    void createFixtureOrderStates();

    // Escape in the scene editor: ends a clean edit at once; an edit with changes is asked
    // about after this step, never while the machine selects transitions.
    bool confirmSceneEditorExit();
    void askToCloseSceneLater();

    ModeStateHost& m_host;
    TovikStateStack m_stack;
    ZelkorState* m_projectClosed = nullptr;
    ZelkorState* m_projectOpen = nullptr;
    ZelkorState* m_arrange = nullptr;
    ZelkorState* m_select = nullptr;
    ZelkorState* m_painter = nullptr;
    ProjectSimulationState* m_projectSimulationActive = nullptr;
    ZelkorState* m_projectSimulation = nullptr;
    ZelkorState* m_projectSimulationIdle = nullptr;
    QHistoryState* m_simulationHistory = nullptr;
    FixtureOrderState* m_editFixtureOrder = nullptr;
    FixturePainterState* m_fixturePainter = nullptr;
    ZelkorState* m_singleFixturePainter = nullptr;
    FixtureArrayPainterState* m_fixtureArrayPainter = nullptr;
    ZelkorState* m_circularFixtureArrayPainter = nullptr;
    ZelkorState* m_rectangularFixtureArrayPainter = nullptr;
    ZelkorState* m_endingArrayPainterState = nullptr;
    MoveFixturesState* m_moveFixtures = nullptr;
    ScenePainterState* m_scenePainter = nullptr;
    SceneEditorState* m_sceneEditor = nullptr;
    ZelkorState* m_editScene = nullptr;
    TimelineElementPainterState* m_timelineElementPainter = nullptr;
    FixtureSamplerEditorState* m_editSceneFixtureSampler = nullptr;
    MoveScenesState* m_moveScenes = nullptr;
    SpacePainterState* m_spacePainter = nullptr;
    ZelkorState* m_spacePainterIdle = nullptr;
    FreeformSpacePainterState* m_freeformSpacePainter = nullptr;
    ZelkorState* m_rectangleSpacePainter = nullptr;
    FixtureSamplerEditorState* m_editSpaceFixtureSampler = nullptr;
    ZelkorState* m_spaceEditActive = nullptr;
    StationPainterState* m_stationPainter = nullptr;
    MoveStationsState* m_moveStations = nullptr;
    // Context of the deferred scene-editor question: flushing the machine does not run it.
    QObject m_deferredCalls;
    bool m_sceneQuestionPending = false;
};
