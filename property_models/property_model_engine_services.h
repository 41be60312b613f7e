// The property models' members of the application engine: the project profile model (member
// 44), which mirrors the open project's stored profile: it is filled at activation (step 26) and
// after every committed change of the project properties object; the output settings model
// (member 36), filled at activation (step 27) and following the controller record and the project
// properties. The application registers them before it creates the engine.
#pragma once

class ConfigureOutputsPropertyModel;
class ProjectProfilePropertyModel;
class TovikAppEngine;

void registerPropertyModelEngineServices();

// The engine's profile model; null while the slot is empty.
ProjectProfilePropertyModel* engineProjectProfileModel(const TovikAppEngine& engine);

// The engine's output settings model; null while the slot is empty.
ConfigureOutputsPropertyModel* engineConfigureOutputsModel(const TovikAppEngine& engine);
