// The property models' members of the application engine: the project profile model (member
// 44), which mirrors the open project's stored profile: it is filled at activation (step 26) and
// after every committed change of the project properties object. The application registers it
// before it creates the engine.
#pragma once

class ProjectProfilePropertyModel;
class TovikAppEngine;

void registerPropertyModelEngineServices();

// The engine's profile model; null while the slot is empty.
ProjectProfilePropertyModel* engineProjectProfileModel(const TovikAppEngine& engine);
