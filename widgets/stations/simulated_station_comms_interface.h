// The channel of one simulated touch station to the project simulation: the touch interface's
// requests become playback engine commands (scene recalls, masters and overrides only while the
// project simulation runs; tags and schedule suppression always) and its schedule requests are
// answered from the project's schedule. The engine's reports come back through the manager as
// this channel's signals. The station's window holds it as both of its channels.
#pragma once

#include "touch/base/abstract_comms_interface.h"
#include "touch/base/schedule_comms_interface.h"

#include "components/lx_engine/playback/override_data.h"

#include <QColor>

#include <cstdint>
#include <memory>

class AstronomicalEventCalculator;
class PlaybackCalls;
class QState;
class ScheduleTagSetModel;

class SimulatedStationCommsInterface : public Touch::AbstractCommsInterface,
                                       public Touch::ScheduleCommsInterface
{
    Q_OBJECT

public:
    // Override target kinds of the key's bits 29 and 30.
    enum OverrideKind : std::uint32_t { IntensityKind = 1, ColourKind = 2, TemperatureKind = 3 };

    // The state is the user interface's "ProjectSimulationActive"; neither is owned.
    SimulatedStationCommsInterface(QState* simulationActive, PlaybackCalls& playback, int dbId = 0);
    ~SimulatedStationCommsInterface() override;

    // 16.16 fixed point of a level 0 to 1 (clamped): (trunc(v x 65535) x 65536 + 32767) / 65535.
    static std::int32_t levelToFixed(double value);
    // (c x 65536 + 127) / 255 of an 8-bit component.
    static std::int32_t componentToFixed(int component);
    // Bit 31 for a group, the kind in bits 29 and 30, the id below.
    static std::uint32_t overrideKey(bool group, OverrideKind kind, std::uint32_t id);

    void refreshState() override;
    void activateScene(Touch::SceneId sceneId) override;
    bool isAvailable() override { return true; }
    void setGroupIntensityOverride(Touch::GroupId groupId, double value) override;
    void setGroupColourOverride(Touch::GroupId groupId, QColor colour, double intensity) override;
    void setGroupColourTemperatureOverride(Touch::GroupId groupId, double intensity,
                                           double colourTemperature) override;
    void setSpaceIntensityMaster(Touch::SpaceId spaceId, double value) override;
    void setSpaceIntensityOverride(Touch::SpaceId spaceId, double value) override;
    void setSpaceColourOverride(Touch::SpaceId spaceId, QColor colour, double intensity) override;
    void setSpaceColourTemperatureOverride(Touch::SpaceId spaceId, double intensity,
                                           double colourTemperature) override;
    void activateTag(Touch::TagId tagId) override;
    void setScheduleSuppressed(bool suppressed) override;

    bool requestEventInstances(Touch::TimeSinceEpoch rangeStart,
                               Touch::TimeSinceEpoch rangeEnd) override;
    bool requestEventDetails(std::int32_t eventId, const QDate& date) override;
    bool requestInstanceDetails(std::int32_t eventId, const QDate& date) override;
    // A simulated station edits no schedule.
    bool addEvent(const Touch::NewEventRecord&) override { return false; }
    bool deleteEventSeries(std::int32_t) override { return false; }
    bool deleteEventInstance(std::int32_t, const QDate&) override { return false; }
    bool updateEventSeries(const Touch::SeriesChangeRecord&) override { return false; }
    bool updateEventInstance(const Touch::InstanceChangeRecord&) override { return false; }

    // The scene, master and suppression state of the running simulation.
    void sendFullState();
    // Every scene inactive and every master full, as after the simulation.
    void sendResetState();
    void sendActiveTags();

private:
    bool simulationActive() const;
    void sendOverride(std::uint32_t key, const UserApi::OverrideData& data);
    void sendIntensityOverride(bool group, std::uint32_t id, double value);
    void sendColourOverride(bool group, std::uint32_t id, const QColor& colour, double intensity);
    void sendTemperatureOverride(bool group, std::uint32_t id, double intensity,
                                 double temperature);
    bool sendInstanceDetails(std::int32_t eventId, const QDate& date);

    std::unique_ptr<AstronomicalEventCalculator> m_calculator;
    std::unique_ptr<ScheduleTagSetModel> m_schedule;
    QState* m_simulationActive;
    PlaybackCalls& m_playback;
    int m_dbId;
};
