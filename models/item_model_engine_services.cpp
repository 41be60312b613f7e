#include "models/item_model_engine_services.h"

#include "models/direct_connect_addresses_model.h"
#include "models/discovered_devices_model.h"
#include "models/fixture_library_errors_model.h"
#include "models/fixture_library_model.h"
#include "models/fixture_model_model.h"
#include "models/fixtures.h"
#include "models/group_membership_model.h"
#include "models/groups.h"
#include "models/integration_bindings.h"
#include "models/media_clips.h"
#include "models/network_model.h"
#include "models/opening_times_model.h"
#include "models/scene_model.h"
#include "models/schedule_tag_set_model.h"
#include "models/space_model.h"
#include "models/stations.h"
#include "models/tag_set_simulation_proxy_model.h"
#include "models/tovik_item_colour_model.h"
#include "models/tovik_universe_proxy_model.h"

#include "appengine/cloud_facade_access.h"
#include "appengine/engine_array_change.h"
#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/integration_binding_errors_access.h"
#include "appengine/node_controller_access.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_kinet_power_supply_model.h"
#include "appengine/universe_name_cache.h"

#include "commands/set_kinet_power_supply_address_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "components/lx_engine/playback/active_tags_change_event.h"

#include "scheduling/astronomical_event_calculator.h"
#include "scheduling/event/event.h"

#include "archive/object_change_signal.h"

#include "output/universe_model.h"

#include "fixture_library/fixture_library.h"

#include "zelkor_core/multiple_annotated_message_handler.h"

#include "model/direct_connect_addresses.h"
#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/group.h"
#include "model/media_clip.h"
#include "model/programming/scene.h"
#include "model/remote_device.h"
#include "model/space.h"
#include "model/station.h"
#include "model/tag_set.h"

#include <memory>
#include <utility>

namespace {

constexpr int fixturesMember = 53;
constexpr int fixtureModelsMember = 54;
constexpr int groupMembershipMember = 55;
constexpr int groupsMember = 56;
constexpr int fixtureModelsActivationStep = 17;
constexpr int fixtureModelsDeactivationStep = 19;
constexpr int groupsStep = 18;
constexpr int bindingsMember = 57;
constexpr int bindingsActivationStep = 23;
constexpr int bindingsDeactivationStep = 13;
constexpr Archive::ArrayId bindingsArray = 53;
constexpr int mediaClipsMember = 59;
constexpr int mediaClipsActivationStep = 22;
constexpr int mediaClipsDeactivationStep = 14;
constexpr int itemColoursMember = 97;
constexpr int libraryErrorsMember = 3;
constexpr int spacesMember = 24;
constexpr int scenesMember = 62;
constexpr int scenesActivationStep = 20;
constexpr int scenesDeactivationStep = 16;
constexpr int spacesActivationStep = 21;
constexpr int spacesDeactivationStep = 15;
constexpr int networkMember = 60;
constexpr int stationsMember = 64;
constexpr int stationsActivationStep = 19;
constexpr int stationsDeactivationStep = 17;
constexpr int networkActivationStep = 8;
constexpr int networkDeactivationStep = 29;
constexpr int universeProxyMember = 68;
constexpr int tagSimulationMember = 69;
constexpr int tagSimulationActivationStep = 16;
constexpr int tagSimulationDeactivationStep = 20;
constexpr int directAddressesMember = 42;
constexpr int directAddressesActivationStep = 11;
constexpr int directAddressesDeactivationStep = 24;
constexpr int discoveredDevicesMember = 52;
constexpr int openingTimesMember = 43;
constexpr int scheduleMember = 63;
constexpr int scheduleActivationStep = 14;
constexpr int scheduleDeactivationStep = 23;
constexpr int projectPropertiesWatch = 4;
constexpr int scheduleViewStateWatch = 8;
constexpr int openingTimesActivationStep = 15;
constexpr int openingTimesDeactivationStep = 21;

// A list model the engine holds: loaded at its activation step, emptied at its deactivation
// step; the subclass routes the array changes.
template <class Model, int reloadStep, int clearStep> class ListModelService : public EngineService
{
public:
    template <class... Args>
    explicit ListModelService(Args&&... args) : m_model(std::forward<Args>(args)...)
    {
    }
    void attach(int step, const EngineProjectContext&) override
    {
        if (step == reloadStep)
            m_model.reload();
    }
    void detach(int step) override
    {
        if (step == clearStep)
            m_model.clear();
    }
    QObject* object() override { return &m_model; }
    Model& model() { return m_model; }

protected:
    Model m_model;
};

// The fixture list: its array's changes, and a new space colour and placement line for every
// change of the fixture instances (a fixture may have moved to another space, or left the plan).
class FixturesService
    : public ListModelService<TovikItemModels::Fixtures, fixtureModelsActivationStep,
                              fixtureModelsDeactivationStep>
{
public:
    using ListModelService::ListModelService;
    void onArrayChange(int, const EngineArrayChange& change) override
    {
        if (change.record<Fixture>())
            m_model.onFixtureArrayChanged(change.signal());
        else if (change.record<FixtureInstance>())
            m_model.emitInstancesChanged();
    }
};

class GroupsService : public ListModelService<TovikItemModels::Groups, groupsStep, groupsStep>
{
public:
    using ListModelService::ListModelService;
    void onArrayChange(int, const EngineArrayChange& change) override
    {
        if (change.record<Group>())
            m_model.onGroupArrayChanged(change.signal());
    }
};

class FixtureModelListService
    : public ListModelService<FixtureModelModel, fixtureModelsActivationStep,
                              fixtureModelsDeactivationStep>
{
public:
    void onArrayChange(int, const EngineArrayChange& change) override
    {
        if (change.record<FixtureModel>())
            m_model.onFixtureModelArrayChanged(change.signal());
    }
};

// The universes for views, over the engine's universe model and name cache; it follows them.
class UniverseProxyService : public EngineService
{
public:
    explicit UniverseProxyService(TovikAppEngine& engine) : m_model(&engine.universeNameCache())
    {
        m_model.setSourceModel(&engine.universeModel());
    }
    QObject* object() override { return &m_model; }

private:
    TovikUniverseProxyModel m_model;
};

// The active tags over the tag-set tree: loaded at activation, replaced by every active-tags
// event the engine forwards, cleared at deactivation. The tags' models attach its source.
class TagSimulationService : public EngineService
{
public:
    void attach(int step, const EngineProjectContext&) override
    {
        if (step == tagSimulationActivationStep)
            m_model.loadActiveTags();
    }
    void detach(int step) override
    {
        if (step == tagSimulationDeactivationStep)
            m_model.clearActiveTags();
    }
    void onPostedEvent(QEvent& event) override
    {
        if (event.type() == PlaybackAPI::ActiveTagsChangeEvent::eventType())
            m_model.onActiveTagsChanged(static_cast<PlaybackAPI::ActiveTagsChangeEvent&>(event));
    }
    QObject* object() override { return &m_model; }

private:
    TagSetSimulationProxyModel m_model;
};

// The binding list: its array's changes, new endpoint names on space and tag-set changes, and
// the Control tab's question whether any binding has errors.
class IntegrationBindingsService
    : public ListModelService<TovikItemModels::IntegrationBindings, bindingsActivationStep,
                              bindingsDeactivationStep>,
      public IntegrationBindingErrorsAccess
{
public:
    using ListModelService::ListModelService;
    void onArrayChange(int, const EngineArrayChange& change) override
    {
        if (change.record<Space>() || change.record<TagSet>())
            m_model.refreshNames();
        else if (change.signal().arrayId == bindingsArray)
            m_model.onIntegrationBindingArrayChanged(change.signal());
    }
    void retranslate() override { m_model.retranslate(); }
    bool hasBindingErrors() const override { return m_model.hasBindingErrors(); }
};

class MediaClipsService
    : public ListModelService<TovikItemModels::MediaClips, mediaClipsActivationStep,
                              mediaClipsDeactivationStep>
{
public:
    using ListModelService::ListModelService;
    void onArrayChange(int, const EngineArrayChange& change) override
    {
        if (change.record<MediaClip>())
            m_model.onMediaClipArrayChanged(change.signal());
    }
};

// The space list: its array's changes, and icons redrawn in the colours of a new theme.
class SpacesService
    : public ListModelService<SpaceModel, spacesActivationStep, spacesDeactivationStep>
{
public:
    using ListModelService::ListModelService;
    void onArrayChange(int, const EngineArrayChange& change) override
    {
        if (const auto* spaces = change.record<Space>())
            m_model.onSpaceArrayChanged(change.signal(), *spaces);
    }
    void refreshThemeIcons() override { m_model.clearIconCache(); }
};

// The scene list: its array's changes, and the off scenes' rows, which name their spaces, after
// a change of the spaces.
class ScenesService
    : public ListModelService<SceneModel, scenesActivationStep, scenesDeactivationStep>
{
public:
    using ListModelService::ListModelService;
    void onArrayChange(int, const EngineArrayChange& change) override
    {
        if (change.record<Scene>())
            m_model.onSceneArrayChanged(change.signal());
        else if (change.record<Space>())
            m_model.onSpaceArrayChanged();
    }
};

// The controller and remote devices: the device array's changes move rows; a change of the
// controller object or of any station refreshes the texts.
class NetworkService
    : public ListModelService<NetworkModel, networkActivationStep, networkDeactivationStep>
{
public:
    using ListModelService::ListModelService;
    void onArrayChange(int, const EngineArrayChange& change) override
    {
        if (const auto* devices = change.record<RemoteDevice>())
            m_model.onRemoteDeviceArrayChanged(*devices);
        else if (change.signal().arrayId == getArrayIdForType<Station>())
            m_model.emitDisplayChanged();
    }
    void onObjectChange(int, const Archive::ObjectChangeSignal&) override
    {
        m_model.emitDisplayChanged();
    }
};

class StationsService : public ListModelService<TovikItemModels::Stations, stationsActivationStep,
                                                stationsDeactivationStep>
{
public:
    using ListModelService::ListModelService;
    void onArrayChange(int, const EngineArrayChange& change) override
    {
        if (change.signal().arrayId == getArrayIdForType<Station>())
            m_model.onStationArrayChanged(change.signal());
    }
};

// The group check boxes of the fixture panel: selection changes, the instance and group changes
// noted during the commit, and the refresh once the edit is applied.
class GroupMembershipService : public EngineService
{
public:
    explicit GroupMembershipService(TovikAppEngine& engine)
        : m_model(engine, engine.spaceGroupCache())
    {
    }
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected) override
    {
        m_model.onSelectionChanged(deselected, selected);
    }
    void onArrayChange(int, const EngineArrayChange& change) override
    {
        if (const auto* instances = change.record<FixtureInstance>())
            m_model.noteFixtureInstanceChange(*instances);
        else if (const auto* groups = change.record<Group>())
            m_model.noteGroupChange(*groups);
    }
    void afterArchiveEdit() override { m_model.processPendingChanges(); }
    QObject* object() override { return &m_model; }
    GroupMembershipModel& model() { return m_model; }

private:
    GroupMembershipModel m_model;
};

// The palette of item colours; its swatches follow the theme.
class ItemColoursService : public EngineService
{
public:
    void refreshThemeIcons() override { m_model.refreshIcons(); }
    QObject* object() override { return &m_model; }
    TovikItemColourModel& model() { return m_model; }

private:
    TovikItemColourModel m_model;
};

// The problems of the fixture library's start-up load; built right after the load.
class LibraryErrorsService : public EngineService
{
public:
    explicit LibraryErrorsService(const TovikAppEngine& engine)
    {
        m_model.setErrors(engine.fixtureLibraryLoadProblems().messages());
    }
    QObject* object() override { return &m_model; }
    FixtureLibraryErrorsModel& model() { return m_model; }

private:
    FixtureLibraryErrorsModel m_model;
};

// The direct-connect addresses: the project's list at activation and after every change of its
// object, none after deactivation (the node controller reads the same object itself).
class DirectAddressesService : public EngineService
{
public:
    void attach(int step, const EngineProjectContext&) override
    {
        if (step != directAddressesActivationStep)
            return;
        const auto addresses = Archive::ConstObjectPtr<DirectConnectAddresses>::find(
            DirectConnectAddresses::singletonId);
        m_model.setAddresses(addresses ? addresses->addresses()
                                       : DirectConnectAddresses::AddressSet());
    }
    void detach(int step) override
    {
        if (step == directAddressesDeactivationStep)
            m_model.clearAddresses();
    }
    void onObjectChange(int, const Archive::ObjectChangeSignal& signal) override
    {
        if (const Archive::ConstObjectPtr<DirectConnectAddresses> addresses{signal.newVersion})
            m_model.setAddresses(addresses->addresses());
    }
    QObject* object() override { return &m_model; }
    DirectConnectAddressesModel& model() { return m_model; }

private:
    DirectConnectAddressesModel m_model;
};

// The opening times on the reference week: every tag-set change is offered to it.
class OpeningTimesService : public ListModelService<OpeningTimesModel, openingTimesActivationStep,
                                                    openingTimesDeactivationStep>
{
public:
    void onArrayChange(int, const EngineArrayChange& change) override
    {
        if (const auto* tagSets = change.record<TagSet>())
            m_model.onTagSetArrayChanged(*tagSets);
    }
};

// The calendar's events over the engine's astronomical calculator: the view state restored at
// activation and followed after, the schedule array's changes, and a reload when the project's
// location changes; emptied at deactivation.
class ScheduleService : public EngineService
{
public:
    explicit ScheduleService(TovikAppEngine& engine)
        : m_model(&engine.astronomicalEventCalculator())
    {
    }
    void attach(int step, const EngineProjectContext&) override
    {
        if (step == scheduleActivationStep)
            m_model.restoreFromViewState();
    }
    void detach(int step) override
    {
        if (step == scheduleDeactivationStep)
            m_model.reset();
    }
    void onObjectChange(int watchRow, const Archive::ObjectChangeSignal& signal) override
    {
        if (watchRow == scheduleViewStateWatch)
            m_model.onViewStateChanged(signal);
        else if (watchRow == projectPropertiesWatch)
            m_model.onProjectPropertiesChanged(signal);
    }
    void onArrayChange(int, const EngineArrayChange& change) override
    {
        if (const auto* events = change.record<Scheduling::Event>())
            m_model.onArrayChanged(*events);
        else if (const auto* tagSets = change.record<TagSet>())
            m_model.onTagSetArrayChanged(*tagSets);
    }
    QObject* object() override { return &m_model; }
    ScheduleTagSetModel& model() { return m_model; }

private:
    ScheduleTagSetModel m_model;
};

// The discovered devices, over the node controller (member 28) and the cloud facade (31); no
// model while the node controller slot is empty.
class DiscoveredDevicesService : public EngineService
{
public:
    explicit DiscoveredDevicesService(const TovikAppEngine& engine)
    {
        if (NodeControllerAccess* nodes = engineNodeControllerAccess(engine))
            m_model =
                std::make_unique<DiscoveredDevicesModel>(*nodes, CloudFacadeAccess::of(engine));
    }
    QObject* object() override { return m_model.get(); }
    DiscoveredDevicesModel* model() const { return m_model.get(); }

private:
    std::unique_ptr<DiscoveredDevicesModel> m_model;
};

} // namespace

void registerItemModelEngineServices()
{
    TovikKinetPowerSupplyModel::setAddressHook(
        [](TovikAppEngine& engine, std::uint32_t supplyId, std::uint32_t address) {
            TovikUndoManager* undo = engineUndoManager(engine);
            if (!undo)
                return false;
            auto command = std::make_unique<SetKinetPowerSupplyAddressCommand>(
                static_cast<int>(supplyId), address);
            return undo->push(command);
        });
    FixtureLibrary::setLibraryModelFactory([](FixtureLibrary& library) {
        return std::unique_ptr<FixtureLibraryModelInterface>(
            std::make_unique<FixtureLibraryModel>(library));
    });
    EngineServiceFactories::set(libraryErrorsMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<LibraryErrorsService>(engine));
    });
    EngineServiceFactories::set(itemColoursMember, [](TovikAppEngine&) {
        return std::unique_ptr<EngineService>(std::make_unique<ItemColoursService>());
    });
    EngineServiceFactories::set(fixturesMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<FixturesService>(engine));
    });
    EngineServiceFactories::set(groupMembershipMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<GroupMembershipService>(engine));
    });
    EngineServiceFactories::set(groupsMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<GroupsService>(engine));
    });
    EngineServiceFactories::set(bindingsMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<IntegrationBindingsService>(engine));
    });
    EngineServiceFactories::set(mediaClipsMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<MediaClipsService>(engine));
    });
    EngineServiceFactories::set(spacesMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<SpacesService>(engine));
    });
    EngineServiceFactories::set(scenesMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<ScenesService>(engine));
    });
    EngineServiceFactories::set(networkMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<NetworkService>(engine));
    });
    EngineServiceFactories::set(universeProxyMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<UniverseProxyService>(engine));
    });
    EngineServiceFactories::set(tagSimulationMember, [](TovikAppEngine&) {
        return std::unique_ptr<EngineService>(std::make_unique<TagSimulationService>());
    });
    EngineServiceFactories::set(stationsMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<StationsService>(engine));
    });
    EngineServiceFactories::set(fixtureModelsMember, [](TovikAppEngine&) {
        return std::unique_ptr<EngineService>(std::make_unique<FixtureModelListService>());
    });
    EngineServiceFactories::set(directAddressesMember, [](TovikAppEngine&) {
        return std::unique_ptr<EngineService>(std::make_unique<DirectAddressesService>());
    });
    EngineServiceFactories::set(openingTimesMember, [](TovikAppEngine&) {
        return std::unique_ptr<EngineService>(std::make_unique<OpeningTimesService>());
    });
    EngineServiceFactories::set(scheduleMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<ScheduleService>(engine));
    });
    EngineServiceFactories::set(discoveredDevicesMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<DiscoveredDevicesService>(engine));
    });
}

FixtureLibraryErrorsModel* engineFixtureLibraryErrorsModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<LibraryErrorsService>(libraryErrorsMember);
    return service ? &service->model() : nullptr;
}

TovikItemColourModel* engineItemColourModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<ItemColoursService>(itemColoursMember);
    return service ? &service->model() : nullptr;
}

FixtureModelModel* engineFixtureModelModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<FixtureModelListService>(fixtureModelsMember);
    return service ? &service->model() : nullptr;
}

TovikItemModels::Fixtures* engineFixturesModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<FixturesService>(fixturesMember);
    return service ? &service->model() : nullptr;
}

TovikItemModels::Groups* engineGroupsModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<GroupsService>(groupsMember);
    return service ? &service->model() : nullptr;
}

TovikItemModels::IntegrationBindings* engineIntegrationBindingsModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<IntegrationBindingsService>(bindingsMember);
    return service ? &service->model() : nullptr;
}

TovikItemModels::MediaClips* engineMediaClipsModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<MediaClipsService>(mediaClipsMember);
    return service ? &service->model() : nullptr;
}

GroupMembershipModel* engineGroupMembershipModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<GroupMembershipService>(groupMembershipMember);
    return service ? &service->model() : nullptr;
}

SpaceModel* engineSpaceModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<SpacesService>(spacesMember);
    return service ? &service->model() : nullptr;
}

SceneModel* engineSceneModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<ScenesService>(scenesMember);
    return service ? &service->model() : nullptr;
}

NetworkModel* engineNetworkModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<NetworkService>(networkMember);
    return service ? &service->model() : nullptr;
}

TovikItemModels::Stations* engineStationsModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<StationsService>(stationsMember);
    return service ? &service->model() : nullptr;
}

TovikUniverseProxyModel* engineUniverseProxyModel(const TovikAppEngine& engine)
{
    EngineService* service = engine.service(universeProxyMember);
    return service ? qobject_cast<TovikUniverseProxyModel*>(service->object()) : nullptr;
}

TagSetSimulationProxyModel* engineTagSetSimulationProxyModel(const TovikAppEngine& engine)
{
    EngineService* service = engine.service(tagSimulationMember);
    return service ? qobject_cast<TagSetSimulationProxyModel*>(service->object()) : nullptr;
}

DirectConnectAddressesModel* engineDirectConnectAddressesModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<DirectAddressesService>(directAddressesMember);
    return service ? &service->model() : nullptr;
}

DiscoveredDevicesModel* engineDiscoveredDevicesModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<DiscoveredDevicesService>(discoveredDevicesMember);
    return service ? service->model() : nullptr;
}

OpeningTimesModel* engineOpeningTimesModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<OpeningTimesService>(openingTimesMember);
    return service ? &service->model() : nullptr;
}

ScheduleTagSetModel* engineScheduleTagSetModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<ScheduleService>(scheduleMember);
    return service ? &service->model() : nullptr;
}
