// A simulated station's channel over a real project: the engine commands it sends (recorded),
// their values and keys, what it withholds while the project simulation is stopped, and the
// schedule answers.
#include "appengine/tovik_state_machine.h"
#include "property_models/device_property_models_project.h"

#include "tests/appengine/recording_playback_calls.h"

#include "widgets/stations/simulated_station_comms_interface.h"

#include <QSignalSpy>
#include <QState>
#include <QStateMachine>

#include <gtest/gtest.h>

namespace {

using Comms = SimulatedStationCommsInterface;

// A machine standing in the simulation's state ("ProjectSimulationActive") or outside it.
struct SimulationState
{
    explicit SimulationState(bool running)
    {
        machine.setInitialState(running ? active : idle);
        machine.start();
        QCoreApplication::processEvents();
    }

    QStateMachine machine;
    QState* active = new QState(&machine);
    QState* idle = new QState(&machine);
};

class SimulatedCommsTest : public DeviceModelTest::DeviceModelProject
{
protected:
    void SetUp() override
    {
        DeviceModelTest::DeviceModelProject::SetUp();
        activateWatched();
        playback.engineTime = 1234;
    }
    RecordingPlaybackCalls playback;
};

TEST(SimulatedStationCommsValues, FixedPointValuesAndKeys)
{
    EXPECT_EQ(Comms::componentToFixed(255), 65536);
    EXPECT_EQ(Comms::componentToFixed(0), 0);
    EXPECT_EQ(Comms::componentToFixed(128), 32897);
    EXPECT_EQ(Comms::levelToFixed(0.5), 32767);
    EXPECT_EQ(Comms::levelToFixed(1.0), 65536);
    EXPECT_EQ(Comms::levelToFixed(1.2), 65536);
    EXPECT_EQ(Comms::levelToFixed(-0.5), 0);
    const struct
    {
        bool group;
        Comms::OverrideKind kind;
        std::uint32_t key;
    } keys[] = {
        {true, Comms::IntensityKind, 0xA0000000u},   {true, Comms::ColourKind, 0xC0000000u},
        {true, Comms::TemperatureKind, 0xE0000000u}, {false, Comms::IntensityKind, 0x20000000u},
        {false, Comms::ColourKind, 0x40000000u},     {false, Comms::TemperatureKind, 0x60000000u}};
    for (const auto& k : keys)
        EXPECT_EQ(Comms::overrideKey(k.group, k.kind, 7), k.key | 7u) << k.key;
}

TEST_F(SimulatedCommsTest, WhileTheSimulationRunsRequestsBecomeEngineCommands)
{
    SimulationState state(true);
    Comms comms(state.active, playback);
    EXPECT_TRUE(comms.isAvailable());
    comms.activateScene(21);
    comms.setSpaceColourOverride(2, QColor(255, 0, 0), 0.5);
    comms.setGroupIntensityOverride(10, 1.2);
    comms.setSpaceColourTemperatureOverride(3, 1.0, 0.5);
    comms.setSpaceIntensityMaster(2, 0.5);
    EXPECT_EQ(playback.take(),
              QStringList({"startScene 21 2147483647 1234",
                           "setSpaceOverride 40000002 32767 65536 0 0 -1 0 0",
                           "setSpaceOverride a000000a 65536 -1 -1 -1 -1 0 0",
                           "setSpaceOverride 60000003 65536 -1 -1 -1 32767 0 0",
                           QString("setIntensityMaster %1 1234 32768 0 0").arg(2 * 256 + 3)}));
}

TEST_F(SimulatedCommsTest, AStoppedSimulationTakesOnlyTagsAndSuppression)
{
    SimulationState state(false);
    Comms comms(state.active, playback);
    comms.activateScene(21);
    comms.setSpaceIntensityOverride(2, 0.5);
    comms.setGroupColourOverride(10, Qt::blue, 1.0);
    comms.setSpaceIntensityMaster(2, 0.5);
    comms.activateTag(31);
    comms.setScheduleSuppressed(true);
    EXPECT_EQ(playback.take(), QStringList({"activateTag 31 1234", "setScheduleSuppressed 1"}));
}

TEST_F(SimulatedCommsTest, RefreshReportsTheActiveTagsInAscendingOrder)
{
    SimulationState state(false);
    Comms comms(state.active, playback);
    playback.activeTags = bitvector(100);
    playback.activeTags.set(80).set(31).set(5);
    QSignalSpy tags(&comms, &Touch::AbstractCommsInterface::tagActivated);
    comms.refreshState();
    ASSERT_EQ(tags.count(), 3);
    EXPECT_EQ(tags[0][0].toUInt(), 5u);
    EXPECT_EQ(tags[1][0].toUInt(), 31u);
    EXPECT_EQ(tags[2][0].toUInt(), 80u);
}

// The full state a reloaded station asks for reads each space's scene as the engine's own changes
// report it: a scene under its space's override is Modified (its buttons stay lit), a scene held
// by an ancestor space is Overridden, and only an Active scene invalidates the space's overrides.
TEST_F(SimulatedCommsTest, TheFullStateReportsAnOverriddenSpacesSceneAsModified)
{
    SimulationState state(true);
    Comms comms(state.active, playback);
    SpaceState modified;
    modified.sceneId = 21;
    modified.overridden = 1;
    SpaceState held;
    held.sceneId = 22;
    held.overridden = 1;
    held.heldByAncestor = 1;
    playback.spaceStates[std::int32_t(lobby)] = modified;
    playback.spaceStates[std::int32_t(hall)] = held;
    std::map<Touch::SceneId, Touch::SceneState> reported;
    QObject::connect(
        &comms, &Touch::AbstractCommsInterface::sceneStateChanged,
        [&](Touch::SceneId scene, Touch::SceneState state) { reported[scene] = state; });
    QSignalSpy invalidated(&comms, &Touch::AbstractCommsInterface::spaceOverridesInvalidated);
    comms.refreshState();
    EXPECT_EQ(reported[21], Touch::SceneState::Modified);
    EXPECT_EQ(reported[22], Touch::SceneState::Overridden);
    EXPECT_EQ(invalidated.count(), 0);

    playback.spaceStates[std::int32_t(lobby)].overridden = 0;
    reported.clear();
    comms.refreshState();
    EXPECT_EQ(reported[21], Touch::SceneState::Active);
    ASSERT_EQ(invalidated.count(), 1);
    EXPECT_EQ(invalidated[0][0].toUInt(), lobby);
}

TEST_F(SimulatedCommsTest, LeavingTheSimulationShowsScenesInactiveAndMastersFull)
{
    SimulationState state(true);
    Comms comms(state.active, playback);
    QSignalSpy masters(&comms, &Touch::AbstractCommsInterface::spaceIntensityMasterChanged);
    comms.sendResetState();
    ASSERT_EQ(masters.count(), 2); // the project's two spaces
    for (const QList<QVariant>& master : masters)
        EXPECT_EQ(master[1].toDouble(), 1.0);
}

TEST_F(SimulatedCommsTest, TheScheduleIsReadOnly)
{
    SimulationState state(false);
    Comms comms(state.active, playback);
    QSignalSpy ends(comms.scheduleSignals(),
                    &Touch::ScheduleCommsSignals::finishedReceivingEventData);
    QSignalSpy batches(comms.scheduleSignals(),
                       &Touch::ScheduleCommsSignals::eventInstanceDataReceived);
    QSignalSpy series(comms.scheduleSignals(),
                      &Touch::ScheduleCommsSignals::eventSeriesDetailsReceived);
    QSignalSpy invalid(comms.scheduleSignals(),
                       &Touch::ScheduleCommsSignals::invalidEventRequested);
    const QDateTime from(QDate(2026, 3, 2), QTime(0, 0), Qt::UTC);
    EXPECT_TRUE(comms.requestEventInstances(Touch::TimeSinceEpoch::fromDateTime(from),
                                            Touch::TimeSinceEpoch::fromDateTime(from.addDays(7))));
    EXPECT_EQ(batches.count(), 1);
    EXPECT_EQ(ends.count(), 1);
    EXPECT_FALSE(comms.requestEventDetails(77, QDate(2026, 3, 2)));
    EXPECT_EQ(series.count(), 0);
    EXPECT_EQ(invalid.count(), 0);
    EXPECT_FALSE(comms.requestInstanceDetails(77, QDate(2026, 3, 2)));
    EXPECT_EQ(invalid.count(), 1);
    EXPECT_FALSE(comms.addEvent({}));
    EXPECT_FALSE(comms.deleteEventSeries(1));
    EXPECT_FALSE(comms.deleteEventInstance(1, QDate(2026, 3, 2)));
    EXPECT_FALSE(comms.updateEventSeries({}));
    EXPECT_FALSE(comms.updateEventInstance({}));
}

} // namespace
