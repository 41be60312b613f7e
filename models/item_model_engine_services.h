// The item models' members of the application engine: the list of the project's fixture models
// (member 54), filled at activation (step 17), emptied at deactivation (step 19) and following
// the fixture-model array between the two. The application registers them before it creates the
// engine.
#pragma once

class FixtureModelModel;
class TovikAppEngine;

void registerItemModelEngineServices();

// The engine's list of the project's fixture models; null while the slot is empty.
FixtureModelModel* engineFixtureModelModel(const TovikAppEngine& engine);
