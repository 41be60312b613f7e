// The simulated touch stations of the open project: one window per open station, each with its
// own simulated channel, fed with the playback engine's reports and reloaded when the project
// changes (a space edit reloads every window once, a station edit only its own; tag edits
// re-send the tags). Owned by the engine's member 87, which also answers the canvas's requests
// to open a station.
#pragma once

#include "appengine/simulation/engine_playback_calls.h"
#include "appengine/station_simulation_access.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QEvent;
class SimulatedStationCommsInterface;
class StationSimulationWidget;
class TovikAppEngine;

namespace Mobile {
class DeviceLibrary;
class DeviceModel;
} // namespace Mobile

namespace Archive {
template <class T> class ArrayChange;
}
class Station;

class StationSimulationManager : public QObject, public StationSimulationAccess
{
    Q_OBJECT

public:
    // The playback calls default to the engine's flat API.
    explicit StationSimulationManager(TovikAppEngine& engine, PlaybackCalls* playback = nullptr);
    ~StationSimulationManager() override;

    void openStation(int stationId) override;
    void closeAll();
    StationSimulationWidget* window(std::uint32_t stationId) const;
    std::shared_ptr<SimulatedStationCommsInterface> comms(std::uint32_t stationId) const;
    int openCount() const { return int(m_open.size()); }

    void onScenesChanged();
    void onSpacesChanged() { m_pending |= ReloadAll; }
    void onStationsChanged(const Archive::ArrayChange<Station>& change);
    void onTagsChanged() { m_pending |= ResendTags; }
    void applyChanges();
    // The playback engine's posted change events; other events are ignored.
    void onPostedEvent(QEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Pending : std::uint8_t { ReloadAll = 1, ResendTags = 2 };
    struct OpenStation
    {
        StationSimulationWidget* window = nullptr;
        std::shared_ptr<SimulatedStationCommsInterface> comms;
    };
    template <class F> void forEachComms(F&& emitter) const;

    std::map<std::uint32_t, OpenStation> m_open;
    // Every window made, closed ones too until their deferred deletion: the manager deletes
    // what is left of them when it goes, so none outlives the engine unowned.
    std::vector<QPointer<StationSimulationWidget>> m_windows;
    std::shared_ptr<Mobile::DeviceLibrary> m_deviceLibrary;
    std::unique_ptr<Mobile::DeviceModel> m_deviceModel;
    TovikAppEngine& m_engine;
    EnginePlaybackCalls m_enginePlayback;
    PlaybackCalls& m_playback;
    std::uint8_t m_pending = 0;
    // Kept as ids, so a station id of any size is marked (a bit set of 100 would overrun).
    std::set<std::uint32_t> m_changedStations;
};

// Fills member 87 with the manager.
void registerStationSimulationServices();
