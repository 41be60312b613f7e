// The engine's side of the database watches: one handler per watch, each calling its receivers
// in a fixed order; the flush after every edit; the retranslation after a language change.
// Array kinds whose receivers want typed objects are split once per signal and the same split
// goes to every receiver. Members held as services are called through EngineService with the
// watch's row; an empty slot is passed over.
#include "appengine/tovik_app_engine.h"

#include "appengine/announcement_database.h"
#include "appengine/engine_array_change.h"
#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/gui_features_manager.h"
#include "appengine/online_notification_monitor.h"
#include "appengine/patch_usage.h"
#include "appengine/selected_node_beacon.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/space_group_cache.h"
#include "appengine/tovik_kinet_power_supply_model.h"
#include "appengine/tovik_preferences.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/universe_name_cache.h"

#include "components/lx_engine/playback/media_meta_data_provider.h"
#include "components/lx_engine/playback/playback_api.h"
#include "model/background_element.h"
#include "model/controller.h"
#include "model/direct_connect_addresses.h"
#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/fixture_sampler.h"
#include "model/group.h"
#include "model/kinet_power_supply.h"
#include "model/layout.h"
#include "model/media_clip.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/project_properties.h"
#include "model/remote_device.h"
#include "model/space.h"
#include "model/station.h"
#include "model/tag.h"
#include "model/tag_set.h"
#include "output/live_output_manager.h"
#include "output/patch_cache.h"
#include "output/scene_state_monitor.h"
#include "output/universe_model.h"
#include "programming/presets/tovik_preset_library.h"
#include "scheduling/astronomical_event_calculator.h"
#include "scheduling/event/event.h"

#include "archive/array_change.h"
#include "archive/array_change_signal.h"
#include "archive/const_object_ptr.h"
#include "archive/object_change_signal.h"

#include <initializer_list>
#include <vector>

namespace {

// The rows of the application's watch table, as the services receive them.
namespace DispatchRow {
constexpr int Controller = 1;
constexpr int GuiFeatures = 2;
constexpr int DirectConnectAddresses = 3;
constexpr int ProjectProperties = 4;
constexpr int ProjectProvenance = 5;
constexpr int OnboardingState = 6;
constexpr int PlanItemMaskState = 7;
constexpr int ScheduleViewState = 8;
constexpr int ProjectCloudConnection = 10;
constexpr int Cuelists = 11;
constexpr int BackgroundElements = 12;
constexpr int Fixtures = 13;
constexpr int FixtureElements = 14;
constexpr int FixtureInstances = 15;
constexpr int FixtureModels = 16;
constexpr int FixtureSamplers = 17;
constexpr int Groups = 19;
constexpr int IntegrationBindings = 20;
constexpr int KinetPowerSupplies = 21;
constexpr int Layouts = 22;
constexpr int MediaClips = 23;
constexpr int RemoteDevices = 24;
constexpr int Scenes = 25;
constexpr int Spaces = 27;
constexpr int StaticScenes = 28;
constexpr int Stations = 29;
constexpr int Timelines = 30;
constexpr int Tags = 32;
constexpr int TagSets = 33;
constexpr int Schedules = 34;
} // namespace DispatchRow

// The numbers of the members held as services that take part in the dispatch.
namespace DispatchMember {
constexpr int DiscoveredKinetPowerSupplies = 6;
constexpr int SuggestionLibrary = 19;
constexpr int SpaceMetaData = 22;
constexpr int ItemUnderMouse = 23;
constexpr int SpaceModel = 24;
constexpr int GeometryCache = 25;
constexpr int NodeController = 28;
constexpr int DaliController = 29;
constexpr int CloudFacade = 31;
constexpr int FixturePainter = 32;
constexpr int ArrayCreationToolPropertyModel = 34;
constexpr int ProjectCanvasPropertyModel = 35;
constexpr int ConfigureOutputsPropertyModel = 36;
constexpr int ControllerPropertyModel = 37;
constexpr int FixturePropertyModel = 38;
constexpr int FixtureSamplerPropertyModel = 39;
constexpr int GroupPropertyModel = 40;
constexpr int MediaClipPropertyModel = 41;
constexpr int DirectConnectAddressesModel = 42;
constexpr int OpeningTimesModel = 43;
constexpr int ProjectProfilePropertyModel = 44;
constexpr int ProjectSummaryPropertyModel = 45;
constexpr int RemoteDevicePropertyModel = 46;
constexpr int SpacePropertyModel = 47;
constexpr int StationPropertyModel = 48;
constexpr int FixturesItemModel = 53;
constexpr int FixtureModelModel = 54;
constexpr int GroupMembershipModel = 55;
constexpr int GroupsItemModel = 56;
constexpr int IntegrationBindingsItemModel = 57;
constexpr int MediaClipsItemModel = 59;
constexpr int NetworkModel = 60;
constexpr int PatchModel = 61;
constexpr int SceneModel = 62;
// The calendar's scheduling model (a TovikSchedulingModel).
constexpr int ScheduleTagSetModel = 63;
constexpr int StationsItemModel = 64;
constexpr int TagModel = 65;
constexpr int HelperLaunchActions = 73;
constexpr int Editor = 74;
constexpr int SceneEditor = 77;
constexpr int FixtureOrderEditor = 79;
constexpr int ScenePropertyModel = 80;
constexpr int ScenePainter = 83;
constexpr int TimelineElementPainter = 86;
constexpr int StationSimulationManager = 87;
constexpr int PlanItemVisibilityMasks = 88;
constexpr int PlanFeedback = 90;
constexpr int PlanScene = 92;
constexpr int FixtureSamplerEditor = 94;
} // namespace DispatchMember

void objectToServices(const TovikAppEngine& engine, int row,
                      const Archive::ObjectChangeSignal& signal, std::initializer_list<int> members)
{
    for (const int member : members) {
        if (EngineService* s = engine.service(member))
            s->onObjectChange(row, signal);
    }
}

void arrayToServices(const TovikAppEngine& engine, int row, const EngineArrayChange& change,
                     std::initializer_list<int> members)
{
    for (const int member : members) {
        if (EngineService* s = engine.service(member))
            s->onArrayChange(row, change);
    }
}

void retranslateServices(const TovikAppEngine& engine, std::initializer_list<int> members)
{
    for (const int member : members) {
        if (EngineService* s = engine.service(member))
            s->retranslate();
    }
}

void flushService(const TovikAppEngine& engine, int member)
{
    if (EngineService* s = engine.service(member))
        s->afterArchiveEdit();
}

} // namespace

// ---- Object watches ----

void TovikAppEngine::onControllerChanged(const Archive::ObjectChangeSignal& signal)
{
    using namespace DispatchMember;
    const int row = DispatchRow::Controller;
    {
        // The names are made as if a missing controller mirrored nothing, so a created or
        // removed controller is compared with an unmirrored copy of itself.
        const Archive::ConstObjectPtr<Controller> before(signal.oldVersion);
        const Archive::ConstObjectPtr<Controller> after(signal.newVersion);
        if (before && after) {
            m_universeNameCache->onControllerChanged(*before, *after);
        } else if (before || after) {
            Controller unmirrored(before ? *before : *after);
            unmirrored.setDmxMirrored(false);
            m_universeNameCache->onControllerChanged(before ? *before : unmirrored,
                                                     after ? *after : unmirrored);
        }
    }
    objectToServices(*this, row, signal, {DaliController});
    if (m_liveOutputManager)
        m_liveOutputManager->refreshController();
    objectToServices(*this, row, signal, {NetworkModel});
    m_patchUsage->onControllersChanged();
    if (m_selectedNodeBeacon)
        m_selectedNodeBeacon->onControllersChanged();
    objectToServices(*this, row, signal, {ConfigureOutputsPropertyModel, ControllerPropertyModel});
}

void TovikAppEngine::onGuiFeaturesChanged(const Archive::ObjectChangeSignal& signal)
{
    m_guiFeaturesManager->onGuiFeaturesChanged(signal);
}

void TovikAppEngine::onDirectConnectAddressesChanged(const Archive::ObjectChangeSignal& signal)
{
    // Both receivers read the addresses of the new version: without one of the expected class
    // (the singleton was removed or replaced) there is nothing to hand them.
    const Archive::ConstObjectPtr<DirectConnectAddresses> addresses(signal.newVersion);
    if (!addresses)
        return;
    objectToServices(*this, DispatchRow::DirectConnectAddresses, signal,
                     {DispatchMember::NodeController, DispatchMember::DirectConnectAddressesModel});
}

void TovikAppEngine::onProjectPropertiesChanged(const Archive::ObjectChangeSignal& signal)
{
    using namespace DispatchMember;
    const int row = DispatchRow::ProjectProperties;
    objectToServices(
        *this, row, signal,
        {ProjectCanvasPropertyModel, ConfigureOutputsPropertyModel, ProjectSummaryPropertyModel});
    m_astronomicalEventCalculator->setLocationFromProject(0);
    objectToServices(*this, row, signal, {ScheduleTagSetModel});
    {
        // The profile model reads the new version's profile texts; it is passed over when the
        // signal carries no project properties.
        const Archive::ConstObjectPtr<ProjectProperties> properties(signal.newVersion);
        if (properties)
            objectToServices(*this, row, signal, {ProjectProfilePropertyModel});
    }
    PlaybackAPI::onObjectChanged(signal);
}

void TovikAppEngine::onProjectProvenanceChanged(const Archive::ObjectChangeSignal& signal)
{
    objectToServices(*this, DispatchRow::ProjectProvenance, signal,
                     {DispatchMember::ControllerPropertyModel});
}

void TovikAppEngine::onOnboardingStateChanged(const Archive::ObjectChangeSignal& signal)
{
    objectToServices(*this, DispatchRow::OnboardingState, signal,
                     {DispatchMember::SuggestionLibrary});
}

void TovikAppEngine::onPlanItemMaskStateChanged(const Archive::ObjectChangeSignal& signal)
{
    objectToServices(*this, DispatchRow::PlanItemMaskState, signal,
                     {DispatchMember::PlanItemVisibilityMasks});
}

void TovikAppEngine::onScheduleViewStateChanged(const Archive::ObjectChangeSignal& signal)
{
    objectToServices(*this, DispatchRow::ScheduleViewState, signal,
                     {DispatchMember::ScheduleTagSetModel});
}

void TovikAppEngine::onGuiFeatureUsageChanged(const Archive::ObjectChangeSignal& signal)
{
    m_guiFeaturesManager->onGuiFeatureUsageChanged(signal);
}

void TovikAppEngine::onProjectCloudConnectionChanged(const Archive::ObjectChangeSignal& signal)
{
    objectToServices(*this, DispatchRow::ProjectCloudConnection, signal,
                     {DispatchMember::CloudFacade});
}

// ---- Array watches ----

void TovikAppEngine::onCuelistsChanged(const Archive::ArrayChangeSignal& signal)
{
    PlaybackAPI::onArrayChanged(signal);
}

void TovikAppEngine::onBackgroundElementsChanged(const Archive::ArrayChangeSignal& signal)
{
    const Archive::ArrayChange<BackgroundElement> record(signal);
    arrayToServices(*this, DispatchRow::BackgroundElements, EngineArrayChange(signal, record),
                    {DispatchMember::PlanScene});
}

void TovikAppEngine::onFixturesChanged(const Archive::ArrayChangeSignal& signal)
{
    using namespace DispatchMember;
    const Archive::ArrayChange<Fixture> record(signal);
    arrayToServices(
        *this, DispatchRow::Fixtures, EngineArrayChange(signal, record),
        {FixturesItemModel, Editor, FixturePainter, FixturePropertyModel, PatchModel, PlanScene});
    PlaybackAPI::onArrayChanged(signal);
}

void TovikAppEngine::onFixtureElementsChanged(const Archive::ArrayChangeSignal& signal)
{
    arrayToServices(*this, DispatchRow::FixtureElements, EngineArrayChange(signal),
                    {DispatchMember::Editor, DispatchMember::PlanFeedback});
    PlaybackAPI::onArrayChanged(signal);
}

void TovikAppEngine::onFixtureInstancesChanged(const Archive::ArrayChangeSignal& signal)
{
    using namespace DispatchMember;
    const Archive::ArrayChange<FixtureInstance> record(signal);
    arrayToServices(*this, DispatchRow::FixtureInstances, EngineArrayChange(signal, record),
                    {FixturesItemModel, FixturePainter, FixturePropertyModel, FixtureSamplerEditor,
                     GroupMembershipModel, PatchModel, PlanScene, SpacePropertyModel});
    PlaybackAPI::onArrayChanged(signal);
}

void TovikAppEngine::onFixtureModelsChanged(const Archive::ArrayChangeSignal& signal)
{
    const Archive::ArrayChange<FixtureModel> record(signal);
    arrayToServices(*this, DispatchRow::FixtureModels, EngineArrayChange(signal, record),
                    {DispatchMember::FixturePainter, DispatchMember::FixtureModelModel});
}

void TovikAppEngine::onFixtureSamplersChanged(const Archive::ArrayChangeSignal& signal)
{
    const Archive::ArrayChange<FixtureSampler> record(signal);
    arrayToServices(
        *this, DispatchRow::FixtureSamplers, EngineArrayChange(signal, record),
        {DispatchMember::FixtureSamplerEditor, DispatchMember::FixtureSamplerPropertyModel});
}

void TovikAppEngine::onFrameArraysChanged(const Archive::ArrayChangeSignal& signal)
{
    PlaybackAPI::onArrayChanged(signal);
}

void TovikAppEngine::onGroupsChanged(const Archive::ArrayChangeSignal& signal)
{
    using namespace DispatchMember;
    const int row = DispatchRow::Groups;
    const Archive::ArrayChange<Group> record(signal);
    const EngineArrayChange change(signal, record);
    arrayToServices(*this, row, change, {GroupMembershipModel});
    {
        SpaceGroupCache::GroupChanges groups;
        groups.added = record.added;
        groups.changed.reserve(record.changed.size());
        for (const auto& pair : record.changed)
            groups.changed.push_back(pair.second);
        groups.removed.reserve(record.removed.size());
        for (const auto& group : record.removed)
            groups.removed.push_back(group.id());
        m_spaceGroupCache->applyChanges(groups);
    }
    arrayToServices(*this, row, change, {GroupsItemModel, GroupPropertyModel, ItemUnderMouse});
}

void TovikAppEngine::onIntegrationBindingsChanged(const Archive::ArrayChangeSignal& signal)
{
    arrayToServices(*this, DispatchRow::IntegrationBindings, EngineArrayChange(signal),
                    {DispatchMember::IntegrationBindingsItemModel,
                     DispatchMember::ProjectSummaryPropertyModel});
    PlaybackAPI::onArrayChanged(signal);
}

void TovikAppEngine::onKinetPowerSuppliesChanged(const Archive::ArrayChangeSignal& signal)
{
    arrayToServices(*this, DispatchRow::KinetPowerSupplies, EngineArrayChange(signal),
                    {DispatchMember::DiscoveredKinetPowerSupplies});
    m_kinetPowerSupplyModel->onKinetPowerSupplyArrayChanged(signal);
    if (m_liveOutputManager && signal.changes) {
        // The highlight buffer follows the address of the supply it is showing; it is told of
        // every supply that exists before and after the edit.
        for (const Archive::ArrayObjectChange& entry : *signal.changes) {
            const Archive::ConstObjectPtr<KinetPowerSupply> before(entry.oldVersion);
            const Archive::ConstObjectPtr<KinetPowerSupply> after(entry.newVersion);
            if (before && after)
                m_liveOutputManager->onKinetPowerSupplyChanged(entry.objectId, before->ipAddress(),
                                                               after->ipAddress());
        }
    }
}

void TovikAppEngine::onLayoutsChanged(const Archive::ArrayChangeSignal& signal)
{
    using namespace DispatchMember;
    const Archive::ArrayChange<Layout> record(signal);
    arrayToServices(*this, DispatchRow::Layouts, EngineArrayChange(signal, record),
                    {PlanScene, ArrayCreationToolPropertyModel, ProjectCanvasPropertyModel,
                     FixturePropertyModel});
}

void TovikAppEngine::onMediaClipsChanged(const Archive::ArrayChangeSignal& signal)
{
    using namespace DispatchMember;
    const Archive::ArrayChange<MediaClip> record(signal);
    m_mediaMetaDataProvider->onMediaClipArrayChanged(signal);
    arrayToServices(*this, DispatchRow::MediaClips, EngineArrayChange(signal, record),
                    {MediaClipsItemModel, MediaClipPropertyModel});
    m_presetLibrary->onMediaClipsChanged(signal);
}

void TovikAppEngine::onRemoteDevicesChanged(const Archive::ArrayChangeSignal& signal)
{
    using namespace DispatchMember;
    const int row = DispatchRow::RemoteDevices;
    const Archive::ArrayChange<RemoteDevice> record(signal);
    const EngineArrayChange change(signal, record);
    arrayToServices(*this, row, change, {DaliController});
    if (m_liveOutputManager)
        m_liveOutputManager->onRemoteDevicesChanged();
    m_universeNameCache->onRemoteDevicesChanged(signal);
    arrayToServices(*this, row, change, {NetworkModel});
    if (m_selectedNodeBeacon)
        m_selectedNodeBeacon->onRemoteDevicesChanged();
    arrayToServices(*this, row, change, {RemoteDevicePropertyModel, StationPropertyModel});
}

void TovikAppEngine::onScenesChanged(const Archive::ArrayChangeSignal& signal)
{
    using namespace DispatchMember;
    const int row = DispatchRow::Scenes;
    const Archive::ArrayChange<Scene> record(signal);
    const EngineArrayChange change(signal, record);
    {
        std::vector<Archive::ObjectId> removed;
        removed.reserve(record.removed.size());
        for (const auto& scene : record.removed)
            removed.push_back(scene.id());
        m_sceneStateMonitor->onScenesRemoved(removed);
    }
    arrayToServices(*this, row, change, {PlanScene, SceneModel});
    m_presetLibrary->onScenesChanged(signal);
    arrayToServices(*this, row, change,
                    {ProjectSummaryPropertyModel, ScenePropertyModel, SpacePropertyModel,
                     StationSimulationManager});
    PlaybackAPI::onArrayChanged(signal);
}

void TovikAppEngine::onPixelMatricesChanged(const Archive::ArrayChangeSignal& signal)
{
    PlaybackAPI::onArrayChanged(signal);
}

void TovikAppEngine::onSpacesChanged(const Archive::ArrayChangeSignal& signal)
{
    using namespace DispatchMember;
    const Archive::ArrayChange<Space> record(signal);
    arrayToServices(*this, DispatchRow::Spaces, EngineArrayChange(signal, record),
                    {FixtureSamplerEditor, DispatchMember::GeometryCache,
                     IntegrationBindingsItemModel, PatchModel, PlanScene,
                     DispatchMember::SpaceMetaData, SpaceModel, SceneModel, SpacePropertyModel,
                     StationSimulationManager});
    PlaybackAPI::onArrayChanged(signal);
}

void TovikAppEngine::onStaticScenesChanged(const Archive::ArrayChangeSignal& signal)
{
    const Archive::ArrayChange<StaticScene> record(signal);
    arrayToServices(*this, DispatchRow::StaticScenes, EngineArrayChange(signal, record),
                    {DispatchMember::ScenePropertyModel});
    PlaybackAPI::onArrayChanged(signal);
}

void TovikAppEngine::onStationsChanged(const Archive::ArrayChangeSignal& signal)
{
    using namespace DispatchMember;
    const Archive::ArrayChange<Station> record(signal);
    arrayToServices(*this, DispatchRow::Stations, EngineArrayChange(signal, record),
                    {NetworkModel, StationsItemModel, PlanScene, RemoteDevicePropertyModel,
                     StationPropertyModel, StationSimulationManager});
}

void TovikAppEngine::onTimelinesChanged(const Archive::ArrayChangeSignal& signal)
{
    const Archive::ArrayChange<Timeline> record(signal);
    arrayToServices(*this, DispatchRow::Timelines, EngineArrayChange(signal, record),
                    {DispatchMember::SceneEditor, DispatchMember::ScenePropertyModel});
    PlaybackAPI::onArrayChanged(signal);
}

void TovikAppEngine::onUniversesChanged(const Archive::ArrayChangeSignal& signal)
{
    m_universeNameCache->onUniverseArrayChanged(signal);
    PatchCache::instance()->onUniverseArrayChanged(signal);
    m_universeModel->onUniverseArrayChanged(signal);
    m_kinetPowerSupplyModel->onUniverseArrayChanged(signal);
    PlaybackAPI::onArrayChanged(signal);
}

void TovikAppEngine::onTagsChanged(const Archive::ArrayChangeSignal& signal)
{
    using namespace DispatchMember;
    const Archive::ArrayChange<Tag> record(signal);
    arrayToServices(*this, DispatchRow::Tags, EngineArrayChange(signal, record),
                    {TagModel, ProjectSummaryPropertyModel, StationSimulationManager});
    PlaybackAPI::onArrayChanged(signal);
}

void TovikAppEngine::onTagSetsChanged(const Archive::ArrayChangeSignal& signal)
{
    using namespace DispatchMember;
    const Archive::ArrayChange<TagSet> record(signal);
    arrayToServices(
        *this, DispatchRow::TagSets, EngineArrayChange(signal, record),
        {IntegrationBindingsItemModel, TagModel, OpeningTimesModel, StationSimulationManager});
    PlaybackAPI::onArrayChanged(signal);
}

void TovikAppEngine::onSchedulesChanged(const Archive::ArrayChangeSignal& signal)
{
    const Archive::ArrayChange<Scheduling::Event> record(signal);
    arrayToServices(
        *this, DispatchRow::Schedules, EngineArrayChange(signal, record),
        {DispatchMember::ProjectSummaryPropertyModel, DispatchMember::ScheduleTagSetModel});
    PlaybackAPI::onArrayChanged(signal);
}

// ---- Once per edit ----

void TovikAppEngine::afterArchiveEdit()
{
    PatchCache::instance()->flushChanges();
    flushService(*this, DispatchMember::PlanScene);
    flushService(*this, DispatchMember::StationSimulationManager);
    flushService(*this, DispatchMember::GroupMembershipModel);
    // The IO-module runtime applies the edit to its modules; it ignores the call while stopped.
    flushService(*this, EngineServiceFactories::IoModuleRuntime);
    PlaybackAPI::onEditFinished();
}

void TovikAppEngine::retranslate()
{
    using namespace DispatchMember;
    m_announcementDatabase->retranslate();
    retranslateServices(*this, {CloudFacade, FixtureOrderEditor, FixturePainter,
                                FixtureSamplerEditor, HelperLaunchActions});
    if (m_liveOutputManager)
        m_liveOutputManager->retranslate();
    m_onlineNotificationMonitor->retranslate();
    m_preferences->retranslate();
    retranslateServices(*this, {SceneEditor, ScenePainter});
    if (m_selectedNodeBeacon)
        m_selectedNodeBeacon->retranslate();
    if (m_simulationController)
        m_simulationController->retranslate();
    m_stateMachine->retranslate();
    retranslateServices(*this, {TimelineElementPainter});
    // Universe names hold translated words; dropping them all makes the views ask again.
    m_universeNameCache->invalidateAll();
    retranslateServices(*this, {IntegrationBindingsItemModel});
    // The property models last.
    retranslateServices(*this,
                        {ProjectCanvasPropertyModel, ConfigureOutputsPropertyModel,
                         ControllerPropertyModel, FixturePropertyModel, FixtureSamplerPropertyModel,
                         GroupPropertyModel, MediaClipPropertyModel, RemoteDevicePropertyModel,
                         ScenePropertyModel, SpacePropertyModel, StationPropertyModel});
}
