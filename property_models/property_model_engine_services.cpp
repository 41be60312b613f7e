#include "property_models/property_model_engine_services.h"

#include "property_models/array_creation_tool_property_model.h"
#include "property_models/configure_outputs_property_model.h"
#include "property_models/controller_property_model.h"
#include "property_models/fixture_property_model.h"
#include "property_models/fixture_sampler_property_model.h"
#include "property_models/group_property_model.h"
#include "property_models/media_clip_property_model.h"
#include "property_models/project_canvas_property_model.h"
#include "property_models/project_profile_property_model.h"
#include "property_models/project_summary_property_model.h"
#include "property_models/remote_device_property_model.h"
#include "property_models/scene_property_model.h"
#include "property_models/space_property_model.h"
#include "property_models/station_property_model.h"

#include "appengine/engine_array_change.h"
#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include "widgets/fixture_space_list_access.h"

#include "models/space_filter_model.h"

#include "model/project_properties.h"

#include "archive/const_object_ptr.h"
#include "archive/object_change_signal.h"

#include <memory>

namespace {

constexpr int projectProfileMember = 44;
constexpr int profileActivationStep = 26;
constexpr int configureOutputsMember = 36;
constexpr int configureOutputsActivationStep = 27;
// The engine's watch rows of the controller record and of the project properties.
constexpr int controllerWatchRow = 1;
constexpr int projectPropertiesWatchRow = 4;
constexpr int projectCanvasMember = 35;
constexpr int canvasActivationStep = 27;
constexpr int canvasDeactivationStep = 11;
constexpr int projectSummaryMember = 45;
constexpr int arrayToolMember = 34;
constexpr int summaryActivationStep = 12;
// The engine's watch rows of the typed arrays the canvas and the summary follow.
constexpr int integrationBindingsWatchRow = 20;
constexpr int layoutsWatchRow = 22;
constexpr int scenesWatchRow = 25;
constexpr int tagsWatchRow = 32;
constexpr int schedulesWatchRow = 34;
constexpr int fixturePropertyMember = 38;
constexpr int fixturesWatchRow = 13;
constexpr int fixtureInstancesWatchRow = 15;
constexpr int fixtureSamplerMember = 39;
constexpr int fixtureSamplersWatchRow = 17;
constexpr int controllerPropertyMember = 37;
constexpr int provenanceWatchRow = 5;
constexpr int spacePropertyMember = 47;
constexpr int spacesWatchRow = 27;
constexpr int groupPropertyMember = 40;
constexpr int groupsWatchRow = 19;
constexpr int mediaClipPropertyMember = 41;
constexpr int mediaClipsWatchRow = 23;
constexpr int scenePropertyMember = 80;
constexpr int staticScenesWatchRow = 28;
constexpr int timelinesWatchRow = 30;
constexpr int remoteDeviceMember = 46;
constexpr int stationMember = 48;
constexpr int remoteDevicesWatchRow = 24;
constexpr int stationsWatchRow = 29;

class ProjectProfileService : public EngineService
{
public:
    void attach(int step, const EngineProjectContext& context) override
    {
        if (step == profileActivationStep)
            m_model.setProfile(ProjectProfilePropertyModel::storedProfile(context.dbId));
    }
    void onObjectChange(int watchRow, const Archive::ObjectChangeSignal& signal) override
    {
        // A removed or foreign object carries no profile; the mirror keeps what it shows.
        const Archive::ConstObjectPtr<ProjectProperties> properties(signal.newVersion);
        if (properties)
            m_model.setProfile(properties->getProjectProfile());
    }
    QObject* object() override { return &m_model; }
    ProjectProfilePropertyModel& model() { return m_model; }

private:
    ProjectProfilePropertyModel m_model;
};

class ConfigureOutputsService : public EngineService
{
public:
    explicit ConfigureOutputsService(TovikAppEngine& engine) : m_model(engine) {}

    void attach(int step, const EngineProjectContext&) override
    {
        if (step == configureOutputsActivationStep)
            m_model.activate();
    }
    void onObjectChange(int watchRow, const Archive::ObjectChangeSignal& signal) override
    {
        if (watchRow == controllerWatchRow)
            m_model.onControllerChanged(signal);
        else if (watchRow == projectPropertiesWatchRow)
            m_model.onProjectPropertiesChanged(signal);
    }
    void retranslate() override { m_model.retranslate(); }
    QObject* object() override { return &m_model; }
    ConfigureOutputsPropertyModel& model() { return m_model; }

private:
    ConfigureOutputsPropertyModel m_model;
};

class ProjectCanvasService : public EngineService
{
public:
    explicit ProjectCanvasService(TovikAppEngine& engine) : m_model(engine) {}

    void attach(int step, const EngineProjectContext&) override
    {
        if (step == canvasActivationStep)
            m_model.activate();
    }
    void detach(int step) override
    {
        if (step == canvasDeactivationStep)
            m_model.deactivate();
    }
    void onObjectChange(int watchRow, const Archive::ObjectChangeSignal& signal) override
    {
        if (watchRow == projectPropertiesWatchRow)
            m_model.onProjectPropertiesChanged(signal);
    }
    void onArrayChange(int watchRow, const EngineArrayChange&) override
    {
        if (watchRow == layoutsWatchRow)
            m_model.onLayoutsChanged();
    }
    void retranslate() override { m_model.retranslate(); }
    void refreshThemeIcons() override { m_model.setIcons(); }
    QObject* object() override { return &m_model; }
    ProjectCanvasPropertyModel& model() { return m_model; }

private:
    ProjectCanvasPropertyModel m_model;
};

class ProjectSummaryService : public EngineService
{
public:
    explicit ProjectSummaryService(TovikAppEngine& engine) : m_model(engine) {}

    void attach(int step, const EngineProjectContext&) override
    {
        if (step == summaryActivationStep)
            m_model.refreshAll();
    }
    void onObjectChange(int watchRow, const Archive::ObjectChangeSignal& signal) override
    {
        if (watchRow != projectPropertiesWatchRow)
            return;
        const Archive::ConstObjectPtr<ProjectProperties> properties(signal.newVersion);
        m_model.updateLocation(properties.get());
    }
    void onArrayChange(int watchRow, const EngineArrayChange&) override
    {
        switch (watchRow) {
        case tagsWatchRow:
            m_model.updateTags();
            break;
        case scenesWatchRow:
            m_model.updateTaggedScenes();
            break;
        case schedulesWatchRow:
            m_model.updateEvents();
            break;
        case integrationBindingsWatchRow:
            m_model.updateInteractions();
            break;
        default:
            break;
        }
    }
    QObject* object() override { return &m_model; }
    ProjectSummaryPropertyModel& model() { return m_model; }

private:
    ProjectSummaryPropertyModel m_model;
};

// Member 38: the fixture panel's model, following the selection, the fixtures, their instances
// and the canvas size.
class FixturePropertyService : public EngineService, public FixtureSpaceListAccess
{
public:
    explicit FixturePropertyService(TovikAppEngine& engine) : m_model(engine) {}

    void attach(int step, const EngineProjectContext&) override
    {
        if (step == canvasActivationStep)
            m_model.updateCanvasSize();
    }
    void onArrayChange(int watchRow, const EngineArrayChange&) override
    {
        if (watchRow == fixturesWatchRow)
            m_model.onFixturesChanged();
        else if (watchRow == fixtureInstancesWatchRow)
            m_model.onFixtureInstancesChanged();
        else if (watchRow == layoutsWatchRow)
            m_model.onLayoutsChanged();
    }
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected) override
    {
        m_model.onSelectionChanged(deselected, selected);
    }
    void retranslate() override { m_model.retranslate(); }
    void refreshThemeIcons() override { m_model.setIcons(); }
    QObject* object() override { return &m_model; }
    QAbstractItemModel* fixtureSpaceList() const override { return m_model.spaceFilterModel(); }
    FixturePropertyModel& model() { return m_model; }

private:
    FixturePropertyModel m_model;
};

// Member 39: the model of the fixture sampler being edited.
class FixtureSamplerPropertyService : public EngineService
{
public:
    explicit FixtureSamplerPropertyService(TovikAppEngine& engine) : m_model(engine) {}

    void detach(int step) override
    {
        if (step == canvasDeactivationStep)
            m_model.clear();
    }
    void onArrayChange(int watchRow, const EngineArrayChange& change) override
    {
        if (watchRow == fixtureSamplersWatchRow)
            m_model.onFixtureSamplersChanged(change.signal());
    }
    void retranslate() override { m_model.retranslate(); }
    void refreshThemeIcons() override { m_model.setIcons(); }
    QObject* object() override { return &m_model; }
    FixtureSamplerPropertyModel& model() { return m_model; }

private:
    FixtureSamplerPropertyModel m_model;
};

// Member 37: the controller panel's model, filled at activation step 27, reset at deactivation
// step 11, following the controller record, the provenance record and a save under a new name.
class ControllerPropertyService : public EngineService
{
public:
    explicit ControllerPropertyService(TovikAppEngine& engine) : m_model(engine) {}

    void attach(int step, const EngineProjectContext&) override
    {
        if (step == canvasActivationStep)
            m_model.activate();
    }
    void detach(int step) override
    {
        if (step == canvasDeactivationStep)
            m_model.reset();
    }
    void setProjectFolder(const QString&) override { m_model.updateOverridesAvailable(); }
    void onObjectChange(int watchRow, const Archive::ObjectChangeSignal&) override
    {
        if (watchRow == controllerWatchRow)
            m_model.updateFromProject();
        else if (watchRow == provenanceWatchRow)
            m_model.updateProjectState();
    }
    void retranslate() override { m_model.retranslate(); }
    void refreshThemeIcons() override { m_model.setIcons(); }
    QObject* object() override { return &m_model; }
    ControllerPropertyModel& model() { return m_model; }

private:
    ControllerPropertyModel m_model;
};

// Member 47: the space panel's model, following the selection, the spaces and what is placed in
// them.
class SpacePropertyService : public EngineService
{
public:
    explicit SpacePropertyService(TovikAppEngine& engine) : m_model(engine) {}

    void onArrayChange(int watchRow, const EngineArrayChange&) override
    {
        if (watchRow == spacesWatchRow)
            m_model.onSpacesChanged();
        else if (watchRow == fixtureInstancesWatchRow)
            m_model.onFixtureInstancesChanged();
        else if (watchRow == scenesWatchRow)
            m_model.onScenesChanged();
    }
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected) override
    {
        m_model.onSelectionChanged(deselected, selected);
    }
    void retranslate() override { m_model.retranslate(); }
    void refreshThemeIcons() override { m_model.setIcons(); }
    QObject* object() override { return &m_model; }
    SpacePropertyModel& model() { return m_model; }

private:
    SpacePropertyModel m_model;
};

// Member 40: the group panel's model.
class GroupPropertyService : public EngineService
{
public:
    explicit GroupPropertyService(TovikAppEngine& engine) : m_model(engine) {}

    void onArrayChange(int watchRow, const EngineArrayChange&) override
    {
        if (watchRow == groupsWatchRow)
            m_model.onGroupsChanged();
    }
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected) override
    {
        m_model.onSelectionChanged(deselected, selected);
    }
    void retranslate() override { m_model.retranslate(); }
    void refreshThemeIcons() override { m_model.setIcons(); }
    QObject* object() override { return &m_model; }
    GroupPropertyModel& model() { return m_model; }

private:
    GroupPropertyModel m_model;
};

// Member 41: the media clip panel's model.
class MediaClipPropertyService : public EngineService
{
public:
    explicit MediaClipPropertyService(TovikAppEngine& engine) : m_model(engine) {}

    void onArrayChange(int watchRow, const EngineArrayChange&) override
    {
        if (watchRow == mediaClipsWatchRow)
            m_model.onMediaClipsChanged();
    }
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected) override
    {
        m_model.onSelectionChanged(deselected, selected);
    }
    void retranslate() override { m_model.retranslate(); }
    void refreshThemeIcons() override { m_model.setIcons(); }
    QObject* object() override { return &m_model; }
    MediaClipPropertyModel& model() { return m_model; }

private:
    MediaClipPropertyModel m_model;
};

// Member 80: the scene panel's model, following the selection, the scenes, their contents and
// the scene editor's current scene; the canvas size is read at activation step 27.
class ScenePropertyService : public EngineService
{
public:
    explicit ScenePropertyService(TovikAppEngine& engine) : m_model(engine) {}

    void attach(int step, const EngineProjectContext&) override
    {
        m_model.followSceneEditor();
        if (step == canvasActivationStep)
            m_model.updateCanvasSize();
    }
    void onArrayChange(int watchRow, const EngineArrayChange&) override
    {
        if (watchRow == scenesWatchRow)
            m_model.onScenesChanged();
        else if (watchRow == staticScenesWatchRow)
            m_model.onStaticScenesChanged();
        else if (watchRow == timelinesWatchRow)
            m_model.onTimelinesChanged();
    }
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected) override
    {
        m_model.onSelectionChanged(deselected, selected);
    }
    void retranslate() override { m_model.retranslate(); }
    void refreshThemeIcons() override { m_model.setIcons(); }
    QObject* object() override { return &m_model; }
    ScenePropertyModel& model() { return m_model; }

private:
    ScenePropertyModel m_model;
};

// The array tool's model follows the canvas layout's size and forgets the array with the project.
class ArrayCreationToolService : public EngineService
{
public:
    explicit ArrayCreationToolService(TovikAppEngine& engine) : m_model(engine) {}

    void attach(int step, const EngineProjectContext&) override
    {
        if (step == canvasActivationStep)
            m_model.refreshCanvasSize();
    }
    void detach(int step) override
    {
        if (step == canvasDeactivationStep)
            m_model.resetArray();
    }
    void onArrayChange(int watchRow, const EngineArrayChange&) override
    {
        if (watchRow == layoutsWatchRow)
            m_model.refreshCanvasSize();
    }
    void retranslate() override { m_model.retranslate(); }
    QObject* object() override { return &m_model; }
    ArrayCreationToolPropertyModel& model() { return m_model; }

private:
    ArrayCreationToolPropertyModel m_model;
};

// Member 48: the device panel's station model, following the selection, the stations, their
// remote devices (their nodes' state) and the canvas size.
class StationPropertyService : public EngineService
{
public:
    explicit StationPropertyService(TovikAppEngine& engine) : m_model(engine) {}

    void attach(int step, const EngineProjectContext&) override
    {
        if (step == canvasActivationStep)
            m_model.updateCanvasSize();
    }
    void onArrayChange(int watchRow, const EngineArrayChange&) override
    {
        if (watchRow == stationsWatchRow)
            m_model.onStationsChanged();
        else if (watchRow == remoteDevicesWatchRow)
            m_model.updateDeviceState();
    }
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected) override
    {
        m_model.onSelectionChanged(deselected, selected);
    }
    void retranslate() override { m_model.retranslate(); }
    void refreshThemeIcons() override { m_model.setIcons(); }
    QObject* object() override { return &m_model; }
    StationPropertyModel& model() { return m_model; }

private:
    StationPropertyModel m_model;
};

// Member 46: the remote device panel's model, following the selection, the remote devices and
// the stations (whose names touch-station devices show).
class RemoteDevicePropertyService : public EngineService
{
public:
    explicit RemoteDevicePropertyService(TovikAppEngine& engine) : m_model(engine) {}

    void onArrayChange(int watchRow, const EngineArrayChange&) override
    {
        if (watchRow == remoteDevicesWatchRow)
            m_model.onRemoteDevicesChanged();
        else if (watchRow == stationsWatchRow)
            m_model.onStationsChanged();
    }
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected) override
    {
        m_model.onSelectionChanged(deselected, selected);
    }
    void retranslate() override { m_model.retranslate(); }
    void refreshThemeIcons() override { m_model.setIcons(); }
    QObject* object() override { return &m_model; }
    RemoteDevicePropertyModel& model() { return m_model; }

private:
    RemoteDevicePropertyModel m_model;
};

} // namespace

void registerPropertyModelEngineServices()
{
    EngineServiceFactories::set(scenePropertyMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<ScenePropertyService>(engine));
    });
    EngineServiceFactories::set(spacePropertyMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<SpacePropertyService>(engine));
    });
    EngineServiceFactories::set(groupPropertyMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<GroupPropertyService>(engine));
    });
    EngineServiceFactories::set(mediaClipPropertyMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<MediaClipPropertyService>(engine));
    });
    EngineServiceFactories::set(stationMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<StationPropertyService>(engine));
    });
    EngineServiceFactories::set(remoteDeviceMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(
            std::make_unique<RemoteDevicePropertyService>(engine));
    });
    EngineServiceFactories::set(arrayToolMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<ArrayCreationToolService>(engine));
    });
    EngineServiceFactories::set(fixtureSamplerMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(
            std::make_unique<FixtureSamplerPropertyService>(engine));
    });
    EngineServiceFactories::set(fixturePropertyMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<FixturePropertyService>(engine));
    });
    EngineServiceFactories::set(projectCanvasMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<ProjectCanvasService>(engine));
    });
    EngineServiceFactories::set(projectSummaryMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<ProjectSummaryService>(engine));
    });
    EngineServiceFactories::set(controllerPropertyMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<ControllerPropertyService>(engine));
    });
    EngineServiceFactories::set(configureOutputsMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<ConfigureOutputsService>(engine));
    });
    EngineServiceFactories::set(projectProfileMember, [](TovikAppEngine&) {
        return std::unique_ptr<EngineService>(std::make_unique<ProjectProfileService>());
    });
}

ProjectProfilePropertyModel* engineProjectProfileModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<ProjectProfileService>(projectProfileMember);
    return service ? &service->model() : nullptr;
}

ConfigureOutputsPropertyModel* engineConfigureOutputsModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<ConfigureOutputsService>(configureOutputsMember);
    return service ? &service->model() : nullptr;
}

ControllerPropertyModel* engineControllerPropertyModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<ControllerPropertyService>(controllerPropertyMember);
    return service ? &service->model() : nullptr;
}

ProjectCanvasPropertyModel* engineProjectCanvasModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<ProjectCanvasService>(projectCanvasMember);
    return service ? &service->model() : nullptr;
}

ProjectSummaryPropertyModel* engineProjectSummaryModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<ProjectSummaryService>(projectSummaryMember);
    return service ? &service->model() : nullptr;
}

FixturePropertyModel* engineFixturePropertyModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<FixturePropertyService>(fixturePropertyMember);
    return service ? &service->model() : nullptr;
}

FixtureSamplerPropertyModel* engineFixtureSamplerModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<FixtureSamplerPropertyService>(fixtureSamplerMember);
    return service ? &service->model() : nullptr;
}

ArrayCreationToolPropertyModel* engineArrayCreationToolModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<ArrayCreationToolService>(arrayToolMember);
    return service ? &service->model() : nullptr;
}

SpacePropertyModel* engineSpacePropertyModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<SpacePropertyService>(spacePropertyMember);
    return service ? &service->model() : nullptr;
}

GroupPropertyModel* engineGroupPropertyModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<GroupPropertyService>(groupPropertyMember);
    return service ? &service->model() : nullptr;
}

MediaClipPropertyModel* engineMediaClipPropertyModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<MediaClipPropertyService>(mediaClipPropertyMember);
    return service ? &service->model() : nullptr;
}

ScenePropertyModel* engineScenePropertyModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<ScenePropertyService>(scenePropertyMember);
    return service ? &service->model() : nullptr;
}

StationPropertyModel* engineStationPropertyModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<StationPropertyService>(stationMember);
    return service ? &service->model() : nullptr;
}

RemoteDevicePropertyModel* engineRemoteDevicePropertyModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<RemoteDevicePropertyService>(remoteDeviceMember);
    return service ? &service->model() : nullptr;
}
