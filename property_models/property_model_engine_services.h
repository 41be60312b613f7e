// The property models' members of the application engine: the project profile model (member
// 44), which mirrors the open project's stored profile: it is filled at activation (step 26) and
// after every committed change of the project properties object; the output settings model
// (member 36), filled at activation (step 27) and following the controller record and the project
// properties; the project canvas model (member 35), activated at step 27, dropping its layout at
// deactivation step 11, following the layouts and the plan units; the project summary model
// (member 45), filled at activation step 12 and following the tags, scenes, events,
// interactions and the project properties; the array tool's model (member 34), taking the
// canvas layout's size at activation step 27 and after layout changes, reset at deactivation
// step 11; the fixture model (member 38), following the selection, the fixtures, their
// instances and the layouts; the fixture sampler model (member 39), following the committed
// sampler changes and emptied at deactivation step 11; the controller model (member 37), filled
// at activation step 27, reset at deactivation step 11, following the controller and provenance
// records and a save under a new name; the space model (member 47), following the selection, the
// spaces, the fixture instances and the scenes; the group model (member 40), following the
// selection and the groups; the media clip model (member 41), following the selection and the media
// clips; the scene model (member 80), following the selection, the scenes, static scenes, timelines
// and the scene editor, its canvas size read at step 27; the station model (member 48), taking
// the canvas size at step 27 and following the selection, the stations and the remote devices; the
// remote device model (member 46), following the selection, the remote devices and the stations.
// The application registers them before it creates the engine.
#pragma once

class ArrayCreationToolPropertyModel;
class ConfigureOutputsPropertyModel;
class ControllerPropertyModel;
class FixturePropertyModel;
class FixtureSamplerPropertyModel;
class GroupPropertyModel;
class MediaClipPropertyModel;
class ProjectCanvasPropertyModel;
class ProjectProfilePropertyModel;
class ProjectSummaryPropertyModel;
class ScenePropertyModel;
class SpacePropertyModel;
class RemoteDevicePropertyModel;
class StationPropertyModel;
class TovikAppEngine;

void registerPropertyModelEngineServices();

// The engine's profile model; null while the slot is empty.
ProjectProfilePropertyModel* engineProjectProfileModel(const TovikAppEngine& engine);

// The engine's output settings model; null while the slot is empty.
ConfigureOutputsPropertyModel* engineConfigureOutputsModel(const TovikAppEngine& engine);

// The engine's controller panel model (member 37); null while the slot is empty.
ControllerPropertyModel* engineControllerPropertyModel(const TovikAppEngine& engine);

// The engine's canvas and summary models; null while their slots are empty.
ProjectCanvasPropertyModel* engineProjectCanvasModel(const TovikAppEngine& engine);
ProjectSummaryPropertyModel* engineProjectSummaryModel(const TovikAppEngine& engine);

// The engine's fixture property and fixture sampler models (members 38 and 39); null while
// their slots are empty.
FixturePropertyModel* engineFixturePropertyModel(const TovikAppEngine& engine);
FixtureSamplerPropertyModel* engineFixtureSamplerModel(const TovikAppEngine& engine);

// The engine's array tool model; null while its slot is empty.
ArrayCreationToolPropertyModel* engineArrayCreationToolModel(const TovikAppEngine& engine);

// The engine's space, group and media clip models (members 47, 40 and 41); null while their
// slots are empty.
SpacePropertyModel* engineSpacePropertyModel(const TovikAppEngine& engine);
GroupPropertyModel* engineGroupPropertyModel(const TovikAppEngine& engine);
MediaClipPropertyModel* engineMediaClipPropertyModel(const TovikAppEngine& engine);

// The engine's scene model (member 80); null while its slot is empty.
ScenePropertyModel* engineScenePropertyModel(const TovikAppEngine& engine);
// The engine's station and remote device models (members 48 and 46); null while their slots are
// empty.
StationPropertyModel* engineStationPropertyModel(const TovikAppEngine& engine);
RemoteDevicePropertyModel* engineRemoteDevicePropertyModel(const TovikAppEngine& engine);
