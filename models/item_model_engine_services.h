// The item models' members of the application engine: the fixtures (member 53) and the fixture
// models (member 54), filled at activation step 17 and emptied at deactivation step 19, and the
// groups (member 56, step 18 both ways), the group check boxes of the selected fixtures
// (member 55, following selection, instance and group changes), the media clips (member 59: steps
// 22 and 14) and the integration bindings (member 57: steps 23 and 13, also answering
// IntegrationBindingErrorsAccess) and the spaces (member 24: steps 21 and 15, icons dropped on
// every theme change), the scenes (member 62: steps 20 and 16) and the controller with the
// remote devices (member 60: steps 8 and 29) and the stations (member 64: steps 19 and 17); each
// follows its array between the two. It also holds the item colour palette (member 97), the
// library's load problems (member 3), the universes for views (member 68), the active tags over
// the tag sets (member 69: steps 16 and 20, and the active-tags events), the direct-connect
// addresses (member 42: steps 11 and 24 and their object's changes), the opening times (member
// 43: steps 15 and 21 and the tag-set changes), the calendar's events (member 63: steps 14
// and 23, the schedule view state, the schedules and the project's location) and the discovered
// devices (member 52, from start-up), and installs the fixture library's tree model factory and the
// KiNET power supplies' address edit (one undoable step). The
// application registers them before it creates the engine.
#pragma once

class DirectConnectAddressesModel;
class DiscoveredDevicesModel;
class FixtureLibraryErrorsModel;
class FixtureModelModel;
class GroupMembershipModel;
class NetworkModel;
class OpeningTimesModel;
class SceneModel;
class ScheduleTagSetModel;
class SpaceModel;
namespace TovikItemModels {
class Fixtures;
class Groups;
class IntegrationBindings;
class MediaClips;
class Stations;
} // namespace TovikItemModels
class TovikAppEngine;
class TovikItemColourModel;
class TagSetSimulationProxyModel;
class TovikUniverseProxyModel;

void registerItemModelEngineServices();

// The engine's list of the project's fixture models; null while the slot is empty.
FixtureModelModel* engineFixtureModelModel(const TovikAppEngine& engine);
// The problems of the fixture library's start-up load (member 3).
FixtureLibraryErrorsModel* engineFixtureLibraryErrorsModel(const TovikAppEngine& engine);
// The palette of item colours (member 97), whose icons follow the theme.
TovikItemColourModel* engineItemColourModel(const TovikAppEngine& engine);
TovikItemModels::Fixtures* engineFixturesModel(const TovikAppEngine& engine);
TovikItemModels::Groups* engineGroupsModel(const TovikAppEngine& engine);
TovikItemModels::IntegrationBindings* engineIntegrationBindingsModel(const TovikAppEngine& engine);
TovikItemModels::MediaClips* engineMediaClipsModel(const TovikAppEngine& engine);
GroupMembershipModel* engineGroupMembershipModel(const TovikAppEngine& engine);
SpaceModel* engineSpaceModel(const TovikAppEngine& engine);
SceneModel* engineSceneModel(const TovikAppEngine& engine);
NetworkModel* engineNetworkModel(const TovikAppEngine& engine);
TovikItemModels::Stations* engineStationsModel(const TovikAppEngine& engine);
// The universes with names and owners for views (member 68); null while the slot is empty.
TovikUniverseProxyModel* engineUniverseProxyModel(const TovikAppEngine& engine);
// The tag-set tree with the active tags (member 69); without a source until the tag models attach
// one. Null while the slot is empty.
TagSetSimulationProxyModel* engineTagSetSimulationProxyModel(const TovikAppEngine& engine);
// The direct-connect addresses (member 42) and the discovered devices (member 52; null without
// a node controller); null while the slot is empty.
DirectConnectAddressesModel* engineDirectConnectAddressesModel(const TovikAppEngine& engine);
DiscoveredDevicesModel* engineDiscoveredDevicesModel(const TovikAppEngine& engine);
// The opening times on the reference week (member 43); null while the slot is empty.
OpeningTimesModel* engineOpeningTimesModel(const TovikAppEngine& engine);
// The calendar's scheduling model (member 63); null while the slot is empty.
ScheduleTagSetModel* engineScheduleTagSetModel(const TovikAppEngine& engine);
