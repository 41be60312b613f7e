#include "widgets/stations/simulated_station_comms_interface.h"

#include "models/schedule_tag_set_model.h"

#include "appengine/simulation/playback_calls.h"

#include "model/programming/scene.h"
#include "model/space.h"

#include "scheduling/astronomical_event_calculator.h"
#include "scheduling/scheduling_event.h"

#include "archive/const_object_ptr.h"
#include "archive/object_iterator.h"

#include <QState>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t ownSceneFade = 0x7FFFFFFF;
// Tag sets and spaces a simulated station's schedule shows: all of them.
constexpr std::size_t scheduleTagSetBits = 40;
constexpr std::size_t scheduleSpaceBits = 30;

std::uint32_t masterKey(Touch::SpaceId space)
{
    return std::uint32_t(std::uint8_t(space)) * 256 + 3;
}

// As the engine's own scene state changes report it: held by an ancestor space, overridden; under
// the space's own override, modified; otherwise active.
Touch::SceneState sceneStateOf(const SpaceState& state)
{
    if (state.heldByAncestor != 0)
        return Touch::SceneState::Overridden;
    return state.overridden != 0 ? Touch::SceneState::Modified : Touch::SceneState::Active;
}

} // namespace

SimulatedStationCommsInterface::SimulatedStationCommsInterface(QState* simulationActive,
                                                               PlaybackCalls& playback, int dbId)
    : m_calculator(std::make_unique<AstronomicalEventCalculator>()),
      m_simulationActive(simulationActive), m_playback(playback), m_dbId(dbId)
{
    m_calculator->setLocationFromProject(dbId);
    m_schedule = std::make_unique<ScheduleTagSetModel>(m_calculator.get());
    m_schedule->setVisibleTagSets(bitvector(scheduleTagSetBits).set());
    m_schedule->setVisibleSpaces(bitvector(scheduleSpaceBits).set());
    if (m_simulationActive) {
        connect(m_simulationActive, &QState::entered, this,
                &SimulatedStationCommsInterface::sendFullState);
        connect(m_simulationActive, &QState::exited, this,
                &SimulatedStationCommsInterface::sendResetState);
    }
}

SimulatedStationCommsInterface::~SimulatedStationCommsInterface() = default;

std::int32_t SimulatedStationCommsInterface::levelToFixed(double value)
{
    const auto steps = std::int64_t(std::clamp(value, 0.0, 1.0) * 65535);
    return std::int32_t((steps * 65536 + 32767) / 65535);
}

std::int32_t SimulatedStationCommsInterface::componentToFixed(int component)
{
    return std::int32_t((std::int64_t(component) * 65536 + 127) / 255);
}

std::uint32_t SimulatedStationCommsInterface::overrideKey(bool group, OverrideKind kind,
                                                          std::uint32_t id)
{
    return (group ? 0x80000000u : 0u) | (std::uint32_t(kind) << 29) | (id & 0x1FFFFFFFu);
}

bool SimulatedStationCommsInterface::simulationActive() const
{
    return m_simulationActive && m_simulationActive->active();
}

void SimulatedStationCommsInterface::sendActiveTags()
{
    const bitvector tags = m_playback.getActiveTags();
    for (auto tag = tags.find_first(); tag != bitvector::npos; tag = tags.find_next(tag))
        emit tagActivated(Touch::TagId(tag));
}

void SimulatedStationCommsInterface::refreshState()
{
    sendActiveTags();
    if (simulationActive())
        sendFullState();
}

void SimulatedStationCommsInterface::sendFullState()
{
    for (Archive::ObjectIterator<Space> spaces(m_dbId); spaces.next();) {
        const Touch::SpaceId id = spaces.id();
        const SpaceState state = m_playback.getSpaceState(std::int32_t(id));
        if (state.sceneId >= 0) {
            const Touch::SceneState sceneState = sceneStateOf(state);
            emit sceneStateChanged(Touch::SceneId(state.sceneId), sceneState);
            if (sceneState == Touch::SceneState::Active)
                emit spaceOverridesInvalidated(id);
        }
        emit spaceIntensityMasterChanged(id,
                                         m_playback.getIntensityMasterLevel(masterKey(id)) / 100.0);
    }
    emit scheduleSuppressedChanged(m_playback.isScheduleSuppressed());
}

void SimulatedStationCommsInterface::sendResetState()
{
    for (Archive::ObjectIterator<Scene> scenes(m_dbId); scenes.next();)
        emit sceneStateChanged(Touch::SceneId(scenes.id()), Touch::SceneState::Inactive);
    for (Archive::ObjectIterator<Space> spaces(m_dbId); spaces.next();)
        emit spaceIntensityMasterChanged(Touch::SpaceId(spaces.id()), 1.0);
}

void SimulatedStationCommsInterface::activateScene(Touch::SceneId sceneId)
{
    if (simulationActive())
        m_playback.startScene(std::int32_t(sceneId), ownSceneFade, m_playback.currentTime());
}

void SimulatedStationCommsInterface::sendOverride(std::uint32_t key,
                                                  const UserApi::OverrideData& data)
{
    if (!simulationActive())
        return;
    UserApi::OverrideData record = data;
    record.fade = 0;
    record.crossfadePath = 0;
    m_playback.setSpaceOverride(std::int32_t(key), record);
}

namespace {

UserApi::OverrideData intensityRecord(double intensity)
{
    UserApi::OverrideData data;
    data.intensity = SimulatedStationCommsInterface::levelToFixed(intensity);
    return data;
}

UserApi::OverrideData colourRecord(const QColor& colour, double intensity)
{
    UserApi::OverrideData data = intensityRecord(intensity);
    data.red = SimulatedStationCommsInterface::componentToFixed(colour.red());
    data.green = SimulatedStationCommsInterface::componentToFixed(colour.green());
    data.blue = SimulatedStationCommsInterface::componentToFixed(colour.blue());
    return data;
}

UserApi::OverrideData temperatureRecord(double intensity, double temperature)
{
    UserApi::OverrideData data = intensityRecord(intensity);
    data.temperature = SimulatedStationCommsInterface::levelToFixed(temperature);
    return data;
}

} // namespace

void SimulatedStationCommsInterface::sendIntensityOverride(bool group, std::uint32_t id,
                                                           double value)
{
    sendOverride(overrideKey(group, IntensityKind, id), intensityRecord(value));
}

void SimulatedStationCommsInterface::sendColourOverride(bool group, std::uint32_t id,
                                                        const QColor& colour, double intensity)
{
    sendOverride(overrideKey(group, ColourKind, id), colourRecord(colour, intensity));
}

void SimulatedStationCommsInterface::sendTemperatureOverride(bool group, std::uint32_t id,
                                                             double intensity, double temperature)
{
    sendOverride(overrideKey(group, TemperatureKind, id),
                 temperatureRecord(intensity, temperature));
}

void SimulatedStationCommsInterface::setGroupIntensityOverride(Touch::GroupId groupId, double value)
{
    sendIntensityOverride(true, groupId, value);
}

void SimulatedStationCommsInterface::setGroupColourOverride(Touch::GroupId groupId, QColor colour,
                                                            double intensity)
{
    sendColourOverride(true, groupId, colour, intensity);
}

void SimulatedStationCommsInterface::setGroupColourTemperatureOverride(Touch::GroupId groupId,
                                                                       double intensity,
                                                                       double colourTemperature)
{
    sendTemperatureOverride(true, groupId, intensity, colourTemperature);
}

void SimulatedStationCommsInterface::setSpaceIntensityMaster(Touch::SpaceId spaceId, double value)
{
    if (!simulationActive())
        return;
    const auto level = std::int32_t(std::clamp(value, 0.0, 1.0) * 65536);
    m_playback.setIntensityMaster(masterKey(spaceId), m_playback.currentTime(), level, 0, 0);
}

void SimulatedStationCommsInterface::setSpaceIntensityOverride(Touch::SpaceId spaceId, double value)
{
    sendIntensityOverride(false, spaceId, value);
}

void SimulatedStationCommsInterface::setSpaceColourOverride(Touch::SpaceId spaceId, QColor colour,
                                                            double intensity)
{
    sendColourOverride(false, spaceId, colour, intensity);
}

void SimulatedStationCommsInterface::setSpaceColourTemperatureOverride(Touch::SpaceId spaceId,
                                                                       double intensity,
                                                                       double colourTemperature)
{
    sendTemperatureOverride(false, spaceId, intensity, colourTemperature);
}

void SimulatedStationCommsInterface::activateTag(Touch::TagId tagId)
{
    m_playback.activateTag(std::int32_t(tagId), m_playback.currentTime());
}

void SimulatedStationCommsInterface::setScheduleSuppressed(bool suppressed)
{
    m_playback.setScheduleSuppressed(suppressed);
}

bool SimulatedStationCommsInterface::requestEventInstances(Touch::TimeSinceEpoch rangeStart,
                                                           Touch::TimeSinceEpoch rangeEnd)
{
    m_schedule->setDateTimeRange(rangeStart.toDateTime().toUTC(), rangeEnd.toDateTime().toUTC());
    Touch::EventInstanceDataContainer records;
    for (const Scheduling::EventInstance& instance : m_schedule->instances())
        records.push_back({Touch::TimeSinceEpoch::fromDateTime(instance.start), instance.duration,
                           instance.eventId});
    emit scheduleSignals()->eventInstanceDataReceived(records);
    emit scheduleSignals()->finishedReceivingEventData();
    m_schedule->reset();
    return true;
}

bool SimulatedStationCommsInterface::sendInstanceDetails(std::int32_t eventId, const QDate& date)
{
    const auto event = Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(eventId, m_dbId);
    const auto [extent, seriesDate] = event->getInstance(date);
    if (extent.isNull()) {
        emit scheduleSignals()->invalidEventRequested();
        return false;
    }
    emit scheduleSignals()->eventInstanceDetailsReceived({eventId, extent, seriesDate});
    return true;
}

bool SimulatedStationCommsInterface::requestEventDetails(std::int32_t eventId, const QDate& date)
{
    const auto event = Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(eventId, m_dbId);
    if (!event)
        return false;
    emit scheduleSignals()->eventSeriesDetailsReceived(
        {eventId, static_cast<const Scheduling::EventSeries&>(*event)});
    sendInstanceDetails(eventId, date);
    return true;
}

bool SimulatedStationCommsInterface::requestInstanceDetails(std::int32_t eventId, const QDate& date)
{
    if (!Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(eventId, m_dbId)) {
        emit scheduleSignals()->invalidEventRequested();
        return false;
    }
    return sendInstanceDetails(eventId, date);
}
