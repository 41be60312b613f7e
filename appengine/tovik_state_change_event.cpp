#include "appengine/tovik_state_change_event.h"

// The names are also the addresses that tell the event classes apart.
const TovikStateChangeEventName OpenProjectName{"OpenProject"};
const TovikStateChangeEventName CloseProjectName{"CloseProject"};
const TovikStateChangeEventName SwitchContextName{"SwitchContext"};
const TovikStateChangeEventName ExitCurrentModeName{"ExitCurrentMode"};
const TovikStateChangeEventName ExitPainterName{"ExitPainter"};
const TovikStateChangeEventName StartMovingFixturesName{"StartMovingFixtures"};
const TovikStateChangeEventName FinishMovingFixturesName{"FinishMovingFixtures"};
const TovikStateChangeEventName StartMovingScenesName{"StartMovingScenes"};
const TovikStateChangeEventName FinishMovingScenesName{"FinishMovingScenes"};
const TovikStateChangeEventName StartMovingStationsName{"StartMovingStations"};
const TovikStateChangeEventName FinishMovingStationsName{"FinishMovingStations"};
const TovikStateChangeEventName ActivateFixturePainterName{"ActivateFixturePainter"};
const TovikStateChangeEventName DeactivateFixturePainterName{"DeactivateFixturePainter"};
const TovikStateChangeEventName ActivateFixtureArrayPainterName{"ActivateFixtureArrayPainter"};
const TovikStateChangeEventName CompleteArrayPaintingName{"CompleteArrayPainting"};
const TovikStateChangeEventName ActivateRectangleFixtureArrayPainterName{
    "ActivateRectangleFixtureArrayPainter"};
const TovikStateChangeEventName ActivateCircleFixtureArrayPainterName{
    "ActivateCircleFixtureArrayPainter"};
const TovikStateChangeEventName CommitAndCompleteFixtureArrayPainterName{
    "CommitAndCompleteFixtureArrayPainter"};
const TovikStateChangeEventName EndingFixtureArrayPainterName{"EndingFixtureArrayPainter"};
const TovikStateChangeEventName ActivateScenePainterName{"ActivateScenePainter"};
const TovikStateChangeEventName DeactivateScenePainterName{"DeactivateScenePainter"};
const TovikStateChangeEventName ActivateSpacePainterName{"ActivateSpacePainter"};
const TovikStateChangeEventName DeactivateSpacePainterName{"DeactivateSpacePainter"};
const TovikStateChangeEventName ActivateRectangleSpacePainterName{"ActivateRectangleSpacePainter"};
const TovikStateChangeEventName ActivateFreeformSpacePainterName{"ActivateFreeformSpacePainter"};
const TovikStateChangeEventName ResetSpacePainterName{"ResetSpacePainter"};
const TovikStateChangeEventName ActivateSpaceEditorName{"ActivateSpaceEditor"};
const TovikStateChangeEventName DeactivateSpaceEditorName{"DeactivateSpaceEditor"};
const TovikStateChangeEventName ActivateStationPainterName{"ActivateStationPainter"};
const TovikStateChangeEventName DeactivateStationPainterName{"DeactivateStationPainter"};
const TovikStateChangeEventName ActivateSceneEditorName{"ActivateSceneEditor"};
const TovikStateChangeEventName DeactivateSceneEditorName{"DeactivateSceneEditor"};
const TovikStateChangeEventName ActivateTimelineElementPainterName{
    "ActivateTimelineElementPainter"};
const TovikStateChangeEventName DeactivateTimelineElementPainterName{
    "DeactivateTimelineElementPainter"};
const TovikStateChangeEventName ActivateFixtureSamplerEditorName{"ActivateFixtureSamplerEditor"};
const TovikStateChangeEventName DeactivateFixtureSamplerEditorName{
    "DeactivateFixtureSamplerEditor"};
const TovikStateChangeEventName ActivateFixtureOrderEditorName{"ActivateFixtureOrderEditor"};
const TovikStateChangeEventName DeactivateFixtureOrderEditorName{"DeactivateFixtureOrderEditor"};
const TovikStateChangeEventName ActivateProjectSimulationName{"ActivateProjectSimulation"};
const TovikStateChangeEventName DeactivateProjectSimulationName{"DeactivateProjectSimulation"};
