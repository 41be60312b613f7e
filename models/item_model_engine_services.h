// The item models' members of the application engine: the fixtures (member 53) and the fixture
// models (member 54), filled at activation step 17 and emptied at deactivation step 19, and the
// groups (member 56, step 18 both ways); each follows its array between the two. The application
// registers them before it creates the engine.
#pragma once

class FixtureModelModel;
namespace TovikItemModels {
class Fixtures;
class Groups;
} // namespace TovikItemModels
class TovikAppEngine;

void registerItemModelEngineServices();

// The engine's list of the project's fixture models; null while the slot is empty.
FixtureModelModel* engineFixtureModelModel(const TovikAppEngine& engine);
TovikItemModels::Fixtures* engineFixturesModel(const TovikAppEngine& engine);
TovikItemModels::Groups* engineGroupsModel(const TovikAppEngine& engine);
