// The patch model's member of the application engine (member 61): built with the engine, fed
// the selection and the fixture, instance and space changes, cleared at deactivation; it also
// answers which fixture a patch record of the shown universe belongs to. The registration
// installs the patch page (universe list, usage line and grid) in the Patch tab.
#pragma once

class PatchModel;
class TovikAppEngine;
class TovikSelectionManager;

void registerPatchEngineServices();

// Null while the slot is empty.
PatchModel* enginePatchModel(const TovikAppEngine& engine);
// The project selection the patch page writes, through the engine's selection member; null
// while that member holds no TovikSelectionManager.
TovikSelectionManager* patchSelectionManager(const TovikAppEngine& engine);
