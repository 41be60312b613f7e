#include "widgets/stations/station_simulation_manager.h"

#include "widgets/stations/simulated_station_comms_interface.h"
#include "widgets/stations/station_simulation_widget.h"

#include "models/mobile_device_model.h"
#include "touch/appengine/station_project_data.h"

#include "appengine/engine_array_change.h"
#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/mobile_device_library.h"
#include "appengine/project_simulation_state.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"

#include "components/lx_engine/playback/active_tags_change_event.h"
#include "components/lx_engine/playback/group_fader_change_event.h"
#include "components/lx_engine/playback/schedule_suppressed_change_event.h"
#include "components/lx_engine/playback/space_override_change_event.h"
#include "components/lx_engine/playback/space_states_change_event.h"

#include "model/station.h"
#include "model/touch_station.h"

#include "archive/array_change.h"
#include "archive/const_object_ptr.h"

#include <QColor>
#include <QEvent>

#include <algorithm>

StationSimulationManager::StationSimulationManager(TovikAppEngine& engine, PlaybackCalls* playback)
    : m_deviceLibrary(std::make_shared<Mobile::DeviceLibrary>()),
      m_deviceModel(std::make_unique<Mobile::DeviceModel>(m_deviceLibrary)), m_engine(engine),
      m_playback(playback ? *playback : m_enginePlayback)
{
}

StationSimulationManager::~StationSimulationManager()
{
    closeAll();
    // A closed window deletes itself from the event loop, which may not turn again before the
    // application ends.
    for (const QPointer<StationSimulationWidget>& window : m_windows)
        delete window.data();
}

void StationSimulationManager::openStation(int stationId)
{
    const auto id = std::uint32_t(stationId);
    const auto found = m_open.find(id);
    if (found != m_open.end()) {
        found->second.window->showNormal();
        found->second.window->raise();
        return;
    }
    auto comms = std::make_shared<SimulatedStationCommsInterface>(
        m_engine.stateMachine().projectSimulationActive(), m_playback);
    auto* window = new StationSimulationWidget(id, comms, comms, m_deviceModel.get(), m_engine);
    m_open[id] = {window, comms};
    m_windows.erase(std::remove_if(m_windows.begin(), m_windows.end(),
                                   [](const auto& made) { return made.isNull(); }),
                    m_windows.end());
    m_windows.emplace_back(window);
    // A closed window leaves at once (its deletion comes later, and opening the station in
    // between makes a new one); the entry of a window deleted unclosed goes with it.
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, [this, id, window] {
        const auto entry = m_open.find(id);
        if (entry != m_open.end() && entry->second.window == window)
            m_open.erase(entry);
    });
    if (m_open.size() == 1 && m_engine.stateMachine().select()->active())
        if (SimulationController* simulation = m_engine.simulationController())
            simulation->playProjectIfStopped();
}

bool StationSimulationManager::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close) {
        const auto closed =
            std::find_if(m_open.begin(), m_open.end(),
                         [watched](const auto& entry) { return entry.second.window == watched; });
        if (closed != m_open.end())
            m_open.erase(closed);
    }
    return QObject::eventFilter(watched, event);
}

void StationSimulationManager::closeAll()
{
    const std::map<std::uint32_t, OpenStation> open = m_open;
    for (const auto& entry : open)
        entry.second.window->close();
    m_open.clear();
}

StationSimulationWidget* StationSimulationManager::window(std::uint32_t stationId) const
{
    const auto found = m_open.find(stationId);
    return found == m_open.end() ? nullptr : found->second.window;
}

std::shared_ptr<SimulatedStationCommsInterface>
StationSimulationManager::comms(std::uint32_t stationId) const
{
    const auto found = m_open.find(stationId);
    return found == m_open.end() ? nullptr : found->second.comms;
}

template <class F> void StationSimulationManager::forEachComms(F&& emitter) const
{
    for (const auto& entry : m_open)
        emitter(*entry.second.comms);
}

void StationSimulationManager::onScenesChanged()
{
    // The scene lists come with the station's project data: each window reloads it.
    for (const auto& entry : m_open)
        m_changedStations.insert(entry.first);
}

void StationSimulationManager::onStationsChanged(const Archive::ArrayChange<Station>& change)
{
    for (const auto& station : change.changed)
        m_changedStations.insert(station.second.id());
    for (const auto& station : change.removed)
        if (StationSimulationWidget* open = window(station.id()))
            open->close();
}

void StationSimulationManager::applyChanges()
{
    if (m_pending & ReloadAll) {
        for (const auto& entry : m_open)
            entry.second.window->reloadProject();
    } else {
        for (std::uint32_t id : m_changedStations)
            if (StationSimulationWidget* open = window(id))
                open->reloadProject();
    }
    if (m_pending & ResendTags) {
        const std::vector<Touch::TagSetEntry> tagSets = buildTagSetList();
        for (const auto& [id, entry] : m_open) {
            if (m_changedStations.count(id) || (m_pending & ReloadAll))
                continue;
            const auto station = Archive::ConstObjectPtr<TouchStation>::find(id);
            if (!station)
                continue;
            entry.window->updateTouchModels(tagSets, station->visibleTagSets());
            entry.comms->sendActiveTags();
        }
    }
    m_pending = 0;
    m_changedStations.clear();
}

namespace {

QColor overrideColour(const UserApi::OverrideData& data)
{
    return QColor::fromRgbF(data.red / 65536.0, data.green / 65536.0, data.blue / 65536.0, 1.0);
}

void sendOverrideChange(SimulatedStationCommsInterface& comms, std::uint32_t key,
                        const UserApi::OverrideData& data)
{
    const bool group = key & 0x80000000u;
    const std::uint32_t kind = (key >> 29) & 0x3u;
    const std::uint32_t id = key & 0x1FFFFFFFu;
    const double intensity = data.intensity / 65536.0;
    switch (kind) {
    case SimulatedStationCommsInterface::IntensityKind:
        group ? emit comms.groupIntensityOverrideChanged(id, intensity)
              : emit comms.spaceIntensityOverrideChanged(id, intensity);
        break;
    case SimulatedStationCommsInterface::ColourKind:
        group ? emit comms.groupColourOverrideChanged(id, intensity, overrideColour(data))
              : emit comms.spaceColourOverrideChanged(id, intensity, overrideColour(data));
        break;
    case SimulatedStationCommsInterface::TemperatureKind:
        group ? emit comms.groupColourTemperatureOverrideChanged(id, intensity,
                                                                 data.temperature / 65536.0)
              : emit comms.spaceColourTemperatureOverrideChanged(id, intensity,
                                                                 data.temperature / 65536.0);
        break;
    default:
        break;
    }
}

void sendSceneState(SimulatedStationCommsInterface& comms, const SceneStateChange& change)
{
    switch (change.state) {
    case PlaybackAPI::SceneState::Active:
        emit comms.sceneStateChanged(change.sceneId, Touch::SceneState::Active);
        emit comms.spaceOverridesInvalidated(change.spaceId);
        break;
    case PlaybackAPI::SceneState::Modified:
        emit comms.sceneStateChanged(change.sceneId, Touch::SceneState::Modified);
        break;
    case PlaybackAPI::SceneState::Overridden:
        emit comms.sceneStateChanged(change.sceneId, Touch::SceneState::Overridden);
        break;
    default:
        emit comms.sceneStateChanged(change.sceneId, Touch::SceneState::Inactive);
        break;
    }
}

} // namespace

void StationSimulationManager::onPostedEvent(QEvent& event)
{
    const QEvent::Type type = event.type();
    if (type == PlaybackAPI::SpaceOverrideChangeEvent::eventType()) {
        const auto& overrides =
            static_cast<PlaybackAPI::SpaceOverrideChangeEvent&>(event).overrides;
        forEachComms([&overrides](SimulatedStationCommsInterface& comms) {
            for (const auto& [key, data] : overrides)
                sendOverrideChange(comms, key, data);
        });
    } else if (type == PlaybackAPI::SpaceStatesChangeEvent::eventType()) {
        if (!m_engine.stateMachine().projectSimulationActive()->active())
            return;
        const auto& changes = static_cast<PlaybackAPI::SpaceStatesChangeEvent&>(event).sceneChanges;
        forEachComms([&changes](SimulatedStationCommsInterface& comms) {
            for (const SceneStateChange& change : changes)
                sendSceneState(comms, change);
        });
    } else if (type == PlaybackAPI::ActiveTagsChangeEvent::eventType()) {
        const auto& active = static_cast<PlaybackAPI::ActiveTagsChangeEvent&>(event).active;
        forEachComms([&active](SimulatedStationCommsInterface& comms) {
            for (auto tag = active.find_first(); tag != active.npos; tag = active.find_next(tag))
                emit comms.tagActivated(Touch::TagId(tag));
        });
    } else if (type == PlaybackAPI::GroupFaderChangeEvent::eventType()) {
        const auto& fader = static_cast<PlaybackAPI::GroupFaderChangeEvent&>(event);
        forEachComms([&fader](SimulatedStationCommsInterface& comms) {
            for (auto space = fader.changed.find_first(); space != fader.changed.npos;
                 space = fader.changed.find_next(space))
                if (space < fader.levels.size())
                    emit comms.spaceIntensityMasterChanged(Touch::SpaceId(space),
                                                           fader.levels[space] / 65535.0);
        });
    } else if (type == PlaybackAPI::ScheduleSuppressedChangeEvent::eventType()) {
        const bool suppressed =
            static_cast<PlaybackAPI::ScheduleSuppressedChangeEvent&>(event).suppressed;
        forEachComms([suppressed](SimulatedStationCommsInterface& comms) {
            emit comms.scheduleSuppressedChanged(suppressed);
        });
    }
}

namespace {

// Engine member 87: the manager, its change dispatch and its closing at deactivation step 3.
class StationSimulationService : public EngineService
{
public:
    explicit StationSimulationService(TovikAppEngine& engine) : m_manager(engine) {}

    void onArrayChange(int watchRow, const EngineArrayChange& change) override
    {
        switch (watchRow) {
        case 25: // scenes
            m_manager.onScenesChanged();
            break;
        case 27: // spaces
            m_manager.onSpacesChanged();
            break;
        case 29: // stations
            if (const auto* stations = change.record<Station>())
                m_manager.onStationsChanged(*stations);
            break;
        case 32: // tags
        case 33: // tag sets
            m_manager.onTagsChanged();
            break;
        default:
            break;
        }
    }
    void afterArchiveEdit() override { m_manager.applyChanges(); }
    void onPostedEvent(QEvent& event) override { m_manager.onPostedEvent(event); }
    void detach(int step) override
    {
        if (step == 3)
            m_manager.closeAll();
    }
    QObject* object() override { return &m_manager; }

private:
    StationSimulationManager m_manager;
};

} // namespace

void registerStationSimulationServices()
{
    EngineServiceFactories::set(StationSimulationAccess::member, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<StationSimulationService>(engine));
    });
}
