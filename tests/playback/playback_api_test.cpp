#include "api_test_support.h"
#include "recording_output_driver.h"

#include "components/lx_engine/playback/override_data.h"

#include "model/programming/cuelist.h"
#include "model/programming/lkel.h"
#include "model/programming/look.h"

#include "archive/array_transponder.h"
#include "archive/object_access.h"
#include "archive/object_change_signal.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace ApiTest;
using PlaybackAPI::Function;
using PlaybackAPI::Route;
using PlaybackAPI::Wait;

constexpr std::int32_t own = 0x7fffffff;

std::int64_t halves(std::int32_t first, std::int32_t second)
{
    PlaybackCommand command;
    command.setHalves(first, second);
    return command.time;
}

UserApi::OverrideData someOverride()
{
    UserApi::OverrideData data;
    data.intensity = 0x8000;
    data.fade = 30;
    return data;
}

// The fixture and group the override rows name.
struct Targets
{
    std::uint32_t fixtureId;
    std::uint32_t groupId;
};

// One call of a command function and the record fields it must write; every other field 0.
struct Case
{
    Function function;
    std::function<void(const Targets&)> call;
    std::int64_t time = 0;
    std::uint32_t index = 0;
    std::int32_t value = 0;
    std::int32_t value2 = 0;
    std::int32_t value3 = 0;
    bool operand = false;
    // The time is the engine time of the call.
    bool stamped = false;
    // The value when the change is made at once (else `value`).
    std::optional<std::int32_t> directValue;
};

std::vector<Case> cases()
{
    using namespace PlaybackAPI;
    using T = const Targets&;
    const Look look;
    return {
        {Function::StartTimeline, [](T) { startTimeline(1, 1000); }, 1000, 1, own},
        {Function::ReleaseTimeline, [](T) { releaseTimeline(1, 40, 1001); }, 1001, 1, 40},
        {Function::ToggleTimeline, [](T) { toggleTimeline(2, 41, 1002); }, 1002, 2, 41},
        {Function::PauseTimeline, [](T) { pauseTimeline(1, 1003); }, 1003, 1},
        {Function::ResumeTimeline, [](T) { resumeTimeline(1, 1004); }, 1004, 1},
        {Function::SetTimelineRate, [](T) { setTimelineRate(1, 1005, 0x20000); }, 1005, 1, 0x20000},
        // No cue list: length 0, position 0.
        {Function::SetTimelinePositionFraction,
         [](T) { setTimelinePositionFraction(7, 1006, 0x8000); }, 1006, 7, 0},
        {Function::SetTimelinePosition, [](T) { setTimelinePosition(1, 1007, 250); }, 1007, 1, 250},
        {Function::StartStaticScene, [](T) { startStaticScene(5, 1008); }, 1008, 5},
        {Function::ReleaseStaticScene, [](T) { releaseStaticScene(5, 42, 1009); }, 1009, 5, 42},
        {Function::ToggleStaticScene, [](T) { toggleStaticScene(6, 1010, 43); }, 1010, 6, 43},
        {Function::ReleaseAll, [](T) { releaseAll(1011, 44, 3, true, true, false); }, 1011, 0x1, 44,
         3, 1},
        {Function::ReleaseAllUngrouped, [](T) { releaseAllUngrouped(1012, 45, false, true); }, 1012,
         0x100, 45},
        {Function::PauseAllTimelines, [](T) { pauseAllTimelines(1013); }, 1013},
        {Function::ResumeAllTimelines, [](T) { resumeAllTimelines(1014); }, 1014},
        {Function::SetIntensityMaster, [](T) { setIntensityMaster(0x30001, 1015, 0x8000, 10, 5); },
         1015, 0x30001, 0x8000, 10, 5},
        {Function::RaiseIntensityMaster,
         [](T) { raiseIntensityMaster(0x203, 1016, 0x1000, 11, 6); }, 1016, 0x203, 0x1000, 11, 6},
        {Function::LowerIntensityMaster,
         [](T) { lowerIntensityMaster(0x203, 1017, 0x1000, 12, 7); }, 1017, 0x203, 0x1000, 12, 7},
        {Function::StartScene, [](T) { startScene(17, 46, 1018); }, 1018, 17, 46},
        // Without a space engine the off scene is -1.
        {Function::SetSpaceOff, [](T) { setSpaceOff(2, 1019); }, 1019, 0xffffffffu, own},
        {Function::ReleaseSpaceScene, [](T) { releaseSpaceScene(18, 47, 1020); }, 1020, 18, 47},
        {Function::ActivateTag, [](T) { activateTag(9, 1021); }, 1021, 9},
        {Function::SetSpaceOverride, [](T) { setSpaceOverride(0x203, someOverride()); }, 0, 0, 0, 0,
         0, true},
        {Function::SetScheduleSuppressed, [](T) { setScheduleSuppressed(true); }, 0, 1, 0, 0, 0,
         false, true},
        {Function::ClearSpaceOverride, [](T) { clearSpaceOverride(0x203, own); }, 0, 0x203, 0, 0, 0,
         false, false, own},
        {Function::StartOverrideLook, [look](T) { startOverrideLook(look, true); }, halves(1, 0), 0,
         0, 0, 0, true},
        {Function::StartOverrideLook2, [look](T) { startOverrideLook2(look); }, halves(2, own), 0,
         0, 0, 0, true},
        {Function::ReleaseOverrideLook, [](T) { releaseOverrideLook(); }, halves(1, 0)},
        {Function::ReleaseOverrideLook2, [](T) { releaseOverrideLook2(); }, halves(2, 0)},
        // The default time passes unchanged here.
        {Function::ClearAllOverrides, [](T) { clearAllOverrides(own); }, halves(0, own)},
        {Function::SetFixtureOverride, [](T t) { setFixtureOverride(t.fixtureId, someOverride()); },
         0, 0, 0, 0, 0, true},
        {Function::SetFixtureSetOverride,
         [](T t) {
             bitvector ids(64);
             ids.set(t.fixtureId);
             setFixtureSetOverride(ids, someOverride());
         },
         0, 0, 0, 0, 0, true},
        {Function::SetGroupOverride, [](T t) { setGroupOverride(t.groupId, someOverride()); }, 0, 0,
         0, 0, 0, true},
        {Function::ClearFixtureOverride, [](T t) { clearFixtureOverride(t.fixtureId, own); }, 0,
         0xfffffffeu, 0},
        {Function::ClearGroupOverride, [](T t) { clearGroupOverride(t.groupId, 25); }, 0,
         0xfffffffdu, 0, 25},
        {Function::SetVolume, [](T) { setVolume(0x1ff); }, 0xff},
        {Function::WaitForEngine, [](T) { waitForEngine(); }},
        {Function::StartTimelineSimulated, [](T) { startTimelineSimulated(1, 48); }, 0, 1, 48, 0, 0,
         false, true},
        {Function::ReleaseTimelineSimulated, [](T) { releaseTimelineSimulated(1); }, 0, 1, 0, 0, 0,
         false, true},
        {Function::StartProjectSimulation, [](T) { startProjectSimulation(); }},
        {Function::FreezeClock, [](T) { setClockFrozen(true); }},
        {Function::UnfreezeClock, [](T) { setClockFrozen(false); }},
        {Function::ResetSimulation, [](T) { resetSimulation(true); }},
        {Function::JumpClock, [](T) { jumpClock(1, -300); }, halves(-300, 1)},
        {Function::SetClockRate, [](T) { setClockRate(0x18000); }, halves(0x18000, 0)},
        {Function::SetSimulatedDateTime,
         [](T) { setSimulatedDateTime(QDateTime(QDate(2024, 3, 1), QTime(1, 2, 3, 4))); },
         halves(2460371, 3723004)},
        {Function::SetPreviewSpace, [](T) { setPreviewSpace(4); }, 0, 4},
        {Function::RestoreProjectSimulation, [](T) { restoreProjectSimulation(); }},
    };
}

class FlatApiTest : public EngineApiTest
{
protected:
    // Calls every row and checks the one record it hands on. The fixture and group rows name
    // their ids in `index` through the markers 0xfffffffe and 0xfffffffd.
    void expectTable(bool engineRunning, bool engineThread)
    {
        const std::vector<Case> all = cases();
        ASSERT_EQ(all.size(), PlaybackAPI::commandTable().size());
        for (const Case& c : all) {
            const PlaybackAPI::CommandEntry& entry = PlaybackAPI::commandEntry(c.function);
            SCOPED_TRACE(entry.name);
            ASSERT_EQ(entry.function, c.function);
            takeSeen();
            const std::int64_t now = engine.getEngineTime();
            c.call(Targets{fixtureId, groupId});
            const std::vector<Seen> records = takeSeen();
            ASSERT_EQ(records.size(), 1u);
            const Seen& r = records[0];
            const bool posted =
                entry.route == Route::AlwaysPost || (engineRunning && !engineThread);
            std::uint32_t index = c.index;
            if (index == 0xfffffffeu)
                index = fixtureId;
            if (index == 0xfffffffdu)
                index = groupId;
            EXPECT_EQ(r.code, entry.code);
            EXPECT_EQ(r.posted, posted);
            EXPECT_EQ(r.wait, entry.wait != Wait::No);
            EXPECT_EQ(r.time, c.stamped ? now : c.time);
            EXPECT_EQ(r.index, index);
            EXPECT_EQ(r.value, !posted && c.directValue ? *c.directValue : c.value);
            EXPECT_EQ(r.value2, c.value2);
            EXPECT_EQ(r.value3, c.value3);
            EXPECT_EQ(r.operand, c.operand);
        }
    }
};

TEST_F(FlatApiTest, TableRowsWithTheEngineStopped)
{
    expectTable(false, false);
}

TEST_F(FlatApiTest, TableRowsFromAnotherThreadWhileRunning)
{
    engine.start();
    // Held: the engine time stands still and waiting posts return at once.
    PlaybackAPI::suspendTicks();
    expectTable(true, false);
}

TEST_F(FlatApiTest, TableRowsOnTheEngineThread)
{
    engine.start();
    onEngineThread([this] { expectTable(true, true); });
}

TEST_F(FlatApiTest, DirectTogglesReportWhetherTheyStarted)
{
    EXPECT_TRUE(PlaybackAPI::toggleTimeline(1, 30, 500));
    EXPECT_FALSE(PlaybackAPI::toggleTimeline(1, 30, 600));
    EXPECT_TRUE(PlaybackAPI::toggleStaticScene(5, 700, 20));
    EXPECT_FALSE(PlaybackAPI::toggleStaticScene(5, 800, 20));
    // No playback: nothing to start.
    EXPECT_FALSE(PlaybackAPI::toggleTimeline(9, 30, 500));
    EXPECT_FALSE(PlaybackAPI::toggleStaticScene(499, 500, 30));
    EXPECT_EQ(log, (CallLog{"start timeline 1 at 500 fade 2147483647",
                            "release timeline 1 at 600 fade 30",
                            "start scene 5 at 700 restart fade 2147483647",
                            "release scene 5 at 800 fade 20"}));
}

TEST_F(FlatApiTest, PostedToggleReturnsFalseAndStartsWithTheRecordFade)
{
    engine.start();
    EXPECT_FALSE(PlaybackAPI::toggleTimeline(1, 30, 500));
    EXPECT_FALSE(PlaybackAPI::toggleStaticScene(5, 700, 20));
    PlaybackAPI::waitForEngine();
    EXPECT_EQ(log, (CallLog{"start timeline 1 at 500 fade 30",
                            "start scene 5 at 700 restart fade 2147483647"}));
}

TEST_F(FlatApiTest, AlwaysPostingFunctionsDoNothingWhileStopped)
{
    PlaybackAPI::releaseOverrideLook();
    PlaybackAPI::clearAllOverrides(50);
    EXPECT_TRUE(log.empty());
    engine.start();
    PlaybackAPI::releaseOverrideLook();
    PlaybackAPI::clearAllOverrides(50);
    PlaybackAPI::waitForEngine();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "kill override 1");
    EXPECT_EQ(log[1].rfind("release override 0 at ", 0), 0u) << log[1];
    EXPECT_NE(log[1].find(" fade 50"), std::string::npos) << log[1];
}

TEST_F(FlatApiTest, OverrideTargetsAreCheckedBeforePosting)
{
    const Archive::ObjectId emptyGroup = addGroup(Archive::INVALID_OBJECT, 2, {});
    // A fixture without a model has no elements.
    const Archive::ObjectId bareFixture = addCommitted(Archive::ObjectPtr<Fixture>::create());
    const UserApi::OverrideData data = someOverride();
    engine.start();
    EXPECT_EQ(PlaybackAPI::setFixtureOverride(fixtureId + 100, data), 1);
    EXPECT_EQ(PlaybackAPI::setFixtureOverride(-1, data), 1);
    EXPECT_EQ(PlaybackAPI::setGroupOverride(emptyGroup, data), 1);
    EXPECT_EQ(PlaybackAPI::setGroupOverride(groupId + 100, data), 1);
    EXPECT_EQ(PlaybackAPI::clearFixtureOverride(fixtureId + 100, 0), 1);
    EXPECT_EQ(PlaybackAPI::clearFixtureOverride(bareFixture, 0), 1);
    EXPECT_EQ(PlaybackAPI::clearGroupOverride(emptyGroup, 0), 1);
    bitvector ids(64);
    ids.set(fixtureId);
    ids.set(fixtureId + 50);
    const bitvector before = ids;
    EXPECT_EQ(PlaybackAPI::setFixtureSetOverride(ids, data), 1);
    EXPECT_EQ(ids, before);
    EXPECT_TRUE(takeSeen().empty());

    // Good targets post; the set moves into the command.
    ids.reset(fixtureId + 50);
    EXPECT_EQ(PlaybackAPI::setFixtureSetOverride(ids, data), 0);
    EXPECT_EQ(ids.size(), 0u);
    bitvector none;
    EXPECT_EQ(PlaybackAPI::setFixtureSetOverride(none, data), 0);
    EXPECT_EQ(PlaybackAPI::setFixtureOverride(fixtureId, data), 0);
    EXPECT_EQ(PlaybackAPI::clearFixtureOverride(fixtureId, own), 0);
    EXPECT_EQ(PlaybackAPI::clearGroupOverride(groupId, own), 0);
    EXPECT_EQ(takeSeen().size(), 5u);
}

TEST_F(FlatApiTest, OwnFadeBecomesAnImmediateClearOnlyWhenPosted)
{
    PlaybackAPI::clearSpaceOverride(3, own);
    engine.start();
    PlaybackAPI::clearSpaceOverride(3, own);
    PlaybackAPI::clearFixtureOverride(fixtureId, own);
    PlaybackAPI::clearGroupOverride(groupId, own);
    PlaybackAPI::clearFixtureOverride(fixtureId, 15);
    const std::vector<Seen> records = takeSeen();
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].value, own);
    EXPECT_EQ(records[1].value, 0);
    EXPECT_EQ(records[2].value, 0);
    EXPECT_EQ(records[3].value2, 0);
    EXPECT_EQ(records[4].value, 15);
}

TEST_F(FlatApiTest, PositionFractionOfTheCueListLength)
{
    auto cuelist = Archive::ObjectPtr<Cuelist>::create();
    cuelist->cues().resize(2);
    cuelist->cues()[0].number = 0;
    cuelist->cues()[1].number = 1001;
    const Archive::ObjectId cuelistId = addCommitted(cuelist);
    EXPECT_EQ(PlaybackAPI::getTimelineLength(cuelistId), 1001);
    EXPECT_EQ(PlaybackAPI::getTimelineLength(cuelistId + 1), 0);
    EXPECT_EQ(PlaybackAPI::getTimelineLength(-1), 0);
    engine.start();
    PlaybackAPI::suspendTicks();
    // (1001 x 0x8000 + 0x8000) >> 16; the full fraction in 64 bits.
    PlaybackAPI::setTimelinePositionFraction(cuelistId, 0, 0x8000);
    PlaybackAPI::setTimelinePositionFraction(cuelistId, 0, 0x10000);
    const std::vector<Seen> records = takeSeen();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].value, 501);
    EXPECT_EQ(records[1].value, 1001);
}

TEST_F(FlatApiTest, FlagSettersStoreIntoTheEngine)
{
    PlaybackAPI::suspendTicks();
    EXPECT_TRUE(PlaybackAPI::isTicksSuspended());
    PlaybackAPI::resumeTicks();
    EXPECT_FALSE(PlaybackAPI::isTicksSuspended());
    PlaybackAPI::setSimulationTiming(true);
    EXPECT_TRUE(engine.sharedTimeBase());
    PlaybackAPI::setSimulationTiming(false);
    PlaybackAPI::setFollowPositionSource(true);
    EXPECT_TRUE(engine.followPositionSource());
    PlaybackAPI::setFollowPositionSource(false);
    EXPECT_TRUE(takeSeen().empty());
}

TEST(DescribeOverrideData, TextsOfTheSetValues)
{
    struct Row
    {
        UserApi::OverrideData data;
        const char* text;
    };
    const auto make = [](std::int32_t i, std::int32_t r, std::int32_t g, std::int32_t b,
                         std::int32_t t) {
        UserApi::OverrideData data;
        data.intensity = i;
        data.red = r;
        data.green = g;
        data.blue = b;
        data.temperature = t;
        return data;
    };
    const Row rows[] = {
        {make(-1, -1, -1, -1, -1), ""},
        {make(100, -1, -1, -1, -1), "Intensity: 100"},
        {make(-2, -1, -1, -1, -1), "Intensity: Snapshot"},
        {make(-1, 255, -1, -2, -1), "RGB: (255, -, Snapshot)"},
        {make(-1, -1, -1, -1, 3200), "Temperature: 3200"},
        {make(-1, -1, -1, -1, -2), "Temperature: Snapshot"},
        {make(7, 1, 2, 3, 2700), "RGB: (1, 2, 3), Temperature: 2700, Intensity: 7"},
        {make(0, -1, 0, -1, -1), "RGB: (-, 0, -), Intensity: 0"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(PlaybackAPI::describeOverrideData(row.data), row.text);
}

} // namespace

namespace {

// The project loaded through the flat interface: lookups by number, override commands on the
// fixture's play fixture element and channel access through a recording driver.
class LoadedProjectApiTest : public EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        restoreOverrideSlots();
        const Archive::ObjectId controller = addController();
        universeId = addUniverse(controller, OutputDriverType::Dmx, 0,
                                 {PatchRecord(elementIds[0], 0, 10, 2)});
        PlaybackAPI::loadProject(-1, QStringLiteral("/project"), false);
    }

    void TearDown() override
    {
        if (engine.isRunning())
            PlaybackAPI::stopEngine();
        PlaybackAPI::unloadProject();
        EngineApiTest::TearDown();
    }

    std::uint16_t intensityLevel()
    {
        std::uint16_t level = 0xffff;
        EXPECT_TRUE(PlaybackAPI::getParameterLevel(elementIds[0], 0, level));
        return level;
    }

    OutputTest::RecordingDriverFactory drivers;
    Archive::ObjectId universeId = Archive::INVALID_OBJECT;
};

TEST_F(LoadedProjectApiTest, LookupsFollowLoadAndUnload)
{
    EXPECT_EQ(PlaybackAPI::getFixtureIndex(1), std::int32_t(fixtureId));
    EXPECT_EQ(PlaybackAPI::getGroupIndex(1), 3);
    EXPECT_EQ(PlaybackAPI::getFixtureIndex(2), -1);
    PlaybackAPI::unloadProject();
    EXPECT_EQ(PlaybackAPI::getFixtureIndex(1), -1);
    EXPECT_EQ(PlaybackAPI::getGroupIndex(1), -1);
}

TEST_F(LoadedProjectApiTest, FixtureAndGroupOverridesReachThePlayFixtureElement)
{
    ASSERT_NE(engine.playFixElement(elementIds[0]), nullptr);
    // Loading holds the ticks.
    EXPECT_TRUE(PlaybackAPI::isTicksSuspended());
    PlaybackAPI::startEngine();
    PlaybackAPI::resumeTicks();
    PlaybackAPI::waitForEngine();
    EXPECT_EQ(intensityLevel(), 0);

    UserApi::OverrideData data;
    data.intensity = 0x8000;
    data.fade = 0;
    EXPECT_EQ(PlaybackAPI::setFixtureOverride(fixtureId, data), 0);
    PlaybackAPI::waitForEngine();
    const std::uint16_t overridden = intensityLevel();
    EXPECT_GT(overridden, 0);
    EXPECT_EQ(PlaybackAPI::clearFixtureOverride(fixtureId, 0), 0);
    PlaybackAPI::waitForEngine();
    EXPECT_EQ(intensityLevel(), 0);

    EXPECT_EQ(PlaybackAPI::setGroupOverride(groupId, data), 0);
    PlaybackAPI::waitForEngine();
    EXPECT_EQ(intensityLevel(), overridden);
    EXPECT_EQ(PlaybackAPI::clearGroupOverride(groupId, 0), 0);
    PlaybackAPI::waitForEngine();
    EXPECT_EQ(intensityLevel(), 0);

    bitvector ids(64);
    ids.set(fixtureId);
    EXPECT_EQ(PlaybackAPI::setFixtureSetOverride(ids, data), 0);
    PlaybackAPI::waitForEngine();
    EXPECT_EQ(intensityLevel(), overridden);
    // The default time releases slot 0 as a whole.
    EXPECT_EQ(PlaybackAPI::clearAllOverrides(0), 0);
    PlaybackAPI::waitForEngine();
    EXPECT_EQ(intensityLevel(), 0);
}

TEST_F(LoadedProjectApiTest, OverrideLookPlaysInSlotOneUntilReleased)
{
    PlaybackAPI::startEngine();
    PlaybackAPI::resumeTicks();
    Lkel element;
    element.setElementId(std::uint16_t(elementIds[0]));
    element.setParamIndex(0);
    element.setType(LKEL_LEVEL);
    element.setValue(200);
    element.setSourceNumber(1);
    Look look;
    look.appendLkel(element);
    PlaybackAPI::startOverrideLook(look, true);
    PlaybackAPI::waitForEngine();
    EXPECT_GT(intensityLevel(), 0);
    PlaybackAPI::releaseOverrideLook();
    PlaybackAPI::waitForEngine();
    EXPECT_EQ(intensityLevel(), 0);
}

TEST_F(LoadedProjectApiTest, ChannelsAreParkedAndReadThroughTheUniverse)
{
    PlaybackAPI::startEngine();
    EXPECT_EQ(PlaybackAPI::parkChannel(universeId, 10, 7), 1);
    EXPECT_EQ(PlaybackAPI::parkChannel(universeId, 10, 256), 0);
    EXPECT_EQ(PlaybackAPI::parkChannel(universeId + 1, 10, 7), 0);
    std::vector<OutputChannel> channels;
    int count = 0;
    ASSERT_TRUE(PlaybackAPI::getUniverseChannels(universeId, channels, count));
    ASSERT_EQ(count, 512);
    ASSERT_EQ(channels.size(), 512u);
    EXPECT_TRUE(channels[10].isParked());
    EXPECT_EQ(channels[10].parkValue, 7);
    PlaybackAPI::unparkChannel(universeId, 10);
    ASSERT_TRUE(PlaybackAPI::getUniverseChannels(universeId, channels, count));
    EXPECT_FALSE(channels[10].isParked());
}

// Channels outside 0-511 and values outside 0-255 are refused for a held universe too, and
// nothing of its row changes.
TEST_F(LoadedProjectApiTest, ParksOutsideTheRowAreRefusedAndWriteNothing)
{
    PlaybackAPI::startEngine();
    for (const auto& [channel, value] :
         {std::pair<int, int>{-1, 5}, {512, 5}, {100000, 5}, {0, -1}, {0, 256}})
        EXPECT_EQ(PlaybackAPI::parkChannel(universeId, channel, value), 0) << channel;
    PlaybackAPI::unparkChannel(universeId, 512);
    PlaybackAPI::unparkChannel(universeId, -1);
    std::vector<OutputChannel> channels;
    int count = 0;
    ASSERT_TRUE(PlaybackAPI::getUniverseChannels(universeId, channels, count));
    ASSERT_EQ(channels.size(), 512u);
    for (const OutputChannel& channel : channels)
        EXPECT_FALSE(channel.isParked());
}

// The database's change signals reach the engine through the forwarding functions: a committed
// fixture edit is recorded, held while the edit is open and applied after the end of the edit.
TEST_F(LoadedProjectApiTest, EditsReachTheEngineThroughTheForwardingFunctions)
{
    Archive::ArrayTransponder fixtures(2, dbId);
    fixtures.callback = [](const Archive::ArrayChangeSignal& change) {
        PlaybackAPI::onArrayChanged(change);
    };
    {
        Archive::EditTransaction transaction(dbId);
        Archive::editObject<Fixture>(fixtureId, dbId)
            ->setUserId(UserObjectId(9, QStringLiteral("Fixture")));
        transaction.commit();
    }
    PlaybackAPI::onObjectChanged(Archive::ObjectChangeSignal(dbId, 37, 1, {}, {}));
    PlaybackAPI::onArrayChanged(Archive::ArrayChangeSignal(dbId, 23, nullptr));
    EXPECT_EQ(engine.pendingChanges(), 0x80u | 0x1000u | PlaybackEngine::batchOpenBit);
    engine.applyPendingChanges();
    EXPECT_EQ(PlaybackAPI::getFixtureIndex(1), std::int32_t(fixtureId));

    PlaybackAPI::onEditFinished();
    engine.applyPendingChanges();
    EXPECT_EQ(engine.pendingChanges(), 0u);
    EXPECT_EQ(PlaybackAPI::getFixtureIndex(1), -1);
    EXPECT_EQ(PlaybackAPI::getFixtureIndex(9), std::int32_t(fixtureId));
}

} // namespace
