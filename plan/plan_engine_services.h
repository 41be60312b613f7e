// The plan canvas's members of the application engine: the visibility masks (member 88, loaded
// from the project at activation, reset at deactivation, told of every change of the stored
// choice), the live feedback (member 90, started
// and stopped with the project and told of every fixture-element change), the scene icons
// (member 91) and the canvas scene (member 92, whose object is the TovikPlanScene). The engine
// calls the scene at its activation and deactivation steps, for committed changes of the arrays
// it shows, after each edit, for selection changes and on theme refreshes. The application
// registers them before it creates the engine.
#pragma once

class PlanFeedback;
class PlanItemVisibilityMasks;
class SceneIconSet;
class TovikAppEngine;
class TovikPlanScene;

void registerPlanEngineServices();

// The engine's members; null while their slots are empty.
PlanItemVisibilityMasks* enginePlanItemVisibilityMasks(const TovikAppEngine& engine);
PlanFeedback* enginePlanFeedback(const TovikAppEngine& engine);
SceneIconSet* engineSceneIconSet(const TovikAppEngine& engine);
TovikPlanScene* enginePlanScene(const TovikAppEngine& engine);
