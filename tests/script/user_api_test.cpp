// The user command layer against the landed engine: the record each command hands the engine
// (seen through the command observer) and the one line it logs, with its category and level.
#include "playback/api_test_support.h"
#include "user_api_log_capture.h"

#include "script/user_api.h"

#include "components/lx_engine/playback/playback_command.h"
#include "components/lx_engine/playback/text_generator.h"
#include "model/output_driver_type.h"
#include "model/programming/playback_group.h"
#include "model/programming/static_scene.h"
#include "model/programming/text_slot_values.h"
#include "model/programming/timeline.h"
#include "model/target_key_texts.h"
#include "model/timecode_bus_runtime.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace {

using UserApiTest::LoggedLine;

constexpr unsigned int io = 4;
constexpr unsigned int api = 6;
constexpr std::int32_t defaultTime = 2147483647;
using UserApiTest::script;

std::vector<LoggedLine> one(unsigned int category, unsigned int level, const std::string& text)
{
    return {LoggedLine{category, level, text}};
}

// Scene 5 "Lobby", timeline 1 "Show" with flags "Go" at 5000 and 1200 ms and "Late" without a
// name match, playback group "Lobby".
class UserApiCommands : public ApiTest::EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        auto scene = Archive::ObjectPtr<StaticScene>::create();
        scene->setUserObjectId(UserObjectId(7, QStringLiteral("Lobby")));
        addCommitted(scene, 5);
        auto timeline = Archive::ObjectPtr<Timeline>::create();
        timeline->setUserObjectId(UserObjectId(4, QStringLiteral("Show")));
        timeline->setLength(10000);
        Timeline::Operations ops;
        const std::uint32_t late = timeline->addFlag(5000, 0xFFFFFFFF, ops);
        const std::uint32_t early = timeline->addFlag(1200, 0xFFFFFFFF, ops);
        const std::uint32_t other = timeline->addFlag(100, 0xFFFFFFFF, ops);
        timeline->setFlagName(late, QStringLiteral("Go"));
        timeline->setFlagName(early, QStringLiteral("Go"));
        timeline->setFlagName(other, QStringLiteral("go"));
        addCommitted(timeline, 1);
        lobbyGroup = addPlaybackGroup(2, QStringLiteral("Lobby"));
        takeSeen();
        logs.take();
    }

    // The engine's name lookups (playback groups) from the project.
    void loadLookups()
    {
        engine.loadProgramming(QStringLiteral("/p"), false);
        takeSeen();
    }

    UserApiTest::LogCapture logs;
    Archive::ObjectId lobbyGroup = Archive::INVALID_OBJECT;
};

TEST_F(UserApiCommands, SceneAndTimelineCommandsCallTheEngineAndLogOneLine)
{
    struct Row
    {
        std::function<void()> command;
        std::uint32_t code;
        std::uint32_t index;
        std::int32_t value;
        LoggedLine line;
    };
    const std::vector<Row> rows = {
        {[] { UserApi::startScene(5, 77, script); },
         PlaybackCommand::StartStaticScene,
         5,
         0,
         {api, 2, "Script API: Start scene Lobby"}},
        {[] { UserApi::releaseScene(5, defaultTime, 77, script); },
         PlaybackCommand::ReleaseStaticScene,
         5,
         defaultTime,
         {api, 2, "Script API: Release scene Lobby in default time"}},
        {[] { UserApi::releaseScene(5, 150, 77, script); },
         PlaybackCommand::ReleaseStaticScene,
         5,
         150,
         {api, 2, "Script API: Release scene Lobby in 1.50s"}},
        {[] { UserApi::toggleScene(5, 150, 77, script); },
         PlaybackCommand::ToggleStaticScene,
         5,
         150,
         {api, 2, "Script API: Toggle scene Lobby in 1.50s"}},
        {[] { UserApi::startTimeline(1, 77, script); },
         PlaybackCommand::StartTimeline,
         1,
         defaultTime,
         {api, 2, "Script API: Start timeline Show"}},
        {[] { UserApi::releaseTimeline(1, defaultTime, 77, script); },
         PlaybackCommand::ReleaseTimeline,
         1,
         defaultTime,
         {io, 2, "Script API: Release timeline Show in default time"}},
        {[] { UserApi::toggleTimeline(1, 0, 77, script); },
         PlaybackCommand::ToggleTimeline,
         1,
         0,
         {api, 2, "Script API: Toggle timeline Show in 0.00s"}},
        {[] { UserApi::pauseTimeline(1, 77, script); },
         PlaybackCommand::PauseTimeline,
         1,
         0,
         {api, 2, "Script API: Pause timeline Show"}},
        {[] { UserApi::resumeTimeline(1, 77, script); },
         PlaybackCommand::ResumeTimeline,
         1,
         0,
         {api, 2, "Script API: Resume timeline Show"}},
        {[] { UserApi::setTimelineRate(1, 0x8000, 77, script); },
         PlaybackCommand::SetTimelineRate,
         1,
         0x8000,
         {api, 4, "Script API: Set timeline Show rate to 50%"}},
        {[] { UserApi::setTimelinePositionFraction(1, 0xFFFF, 77, script); },
         0,
         1,
         0,
         {api, 4, "Script API: Set timeline Show position to 99%"}},
        {[] { UserApi::setTimelinePosition(1, 1234, 77, script); },
         0,
         1,
         0,
         {api, 4, "Script API: Set timeline Show position to 12340 milliseconds"}},
        {[] { UserApi::pauseAllTimelines(77, script); },
         PlaybackCommand::PauseAllTimelines,
         0,
         0,
         {api, 2, "Script API: Pause all running timelines"}},
        {[] { UserApi::resumeAllTimelines(77, script); },
         PlaybackCommand::ResumeAllTimelines,
         0,
         0,
         {api, 2, "Script API: Resume all paused timelines"}},
        {[] { UserApi::clearAllOverrides(defaultTime, script); },
         0,
         0,
         0,
         {api, 2, "Script API: Clear all overrides in default time"}},
        {[] { UserApi::startSpaceScene(9, 77, script); },
         PlaybackCommand::StartScene,
         9,
         defaultTime,
         {api, 2, "Script API: Start scene "}},
    };
    for (const Row& row : rows) {
        row.command();
        const std::vector<ApiTest::Seen> seen = takeSeen();
        ASSERT_EQ(seen.size(), 1u) << row.line;
        if (row.code != 0) {
            EXPECT_EQ(seen[0].code, row.code) << row.line;
            EXPECT_EQ(seen[0].index, row.index) << row.line;
            EXPECT_EQ(seen[0].value, row.value) << row.line;
        }
        EXPECT_EQ(logs.take(), std::vector<LoggedLine>{row.line});
    }
}

TEST_F(UserApiCommands, EveryCallerKindBeginsTheLineWithItsPrefix)
{
    const std::vector<std::pair<UserApi::Caller, std::string>> callers = {
        {UserApi::WebApiCaller{}, "Web API: "},
        {UserApi::WebApiCaller{"10.0.0.2"}, "Web API (10.0.0.2): "},
        {UserApi::RemoteSiteCaller{}, "ACTION Remote Site: "},
        {UserApi::TouchscreenCaller{}, "Touch: "},
        {UserApi::SimpleEthernetApiCaller{}, "Ethernet API: "},
        {UserApi::MobileAppCaller{}, "Mobile: "},
    };
    for (const auto& [caller, prefix] : callers) {
        UserApi::pauseAllTimelines(0, caller);
        EXPECT_EQ(logs.take(), one(api, 2, prefix + "Pause all running timelines"));
    }
}

TEST_F(UserApiCommands, OutputKindsByProtocolName)
{
    UserApi::setOutputEnabled(std::uint16_t(OutputDriverType::ArtNet), true, script);
    UserApi::setOutputEnabled(std::uint16_t(OutputDriverType::ArtNet), false,
                              UserApi::TouchscreenCaller{});
    EXPECT_EQ(logs.take(), (std::vector<LoggedLine>{{api, 2, "Script API: Disable Art-Net"},
                                                    {api, 2, "Touch: Enable Art-Net"}}));
}

TEST_F(UserApiCommands, TimeSourcesOutsideTheirCodesDoNothing)
{
    for (int code : {99, 112}) {
        UserApi::setTimelineTimecodeSource(1, std::uint8_t(code), 0, script);
        EXPECT_EQ(PlaybackAPI::getTimelineSource(1), 0) << code;
    }
    UserApi::setTimelineAudioSource(1, 204, 1, 0, 0, script);
    UserApi::setTimelineAudioSource(1, 199, 1, 0, 0, script);
    EXPECT_TRUE(logs.take().empty());

    UserApi::setTimelineTimecodeSource(1, 111, 5, script);
    EXPECT_EQ(PlaybackAPI::getTimelineSource(1), 111);
    UserApi::setTimelineAudioSource(1, 203, 1, 0, 0, script);
    UserApi::setTimelineRealtimeSource(1, true, script);
    EXPECT_EQ(PlaybackAPI::getTimelineSource(1), 1);
    UserApi::setTimelineRealtimeSource(1, false, script);
    EXPECT_EQ(PlaybackAPI::getTimelineSource(1), 0);
    EXPECT_EQ(logs.take(), (std::vector<LoggedLine>{
                               {api, 2, "Script API: Set timeline Show to timecode source 12"},
                               {api, 2, "Script API: Set timeline Show to audio source 4"},
                               {api, 2, "Script API: Set timeline Show to realtime source"},
                               {api, 2, "Script API: Set timeline Show to default source"},
                           }));
}

TEST_F(UserApiCommands, ReleaseAllChoosesTheEngineCallByGroup)
{
    loadLookups();
    const UserApi::PlaybackGroupChoice outside = UserApi::parsePlaybackGroupName("!Lobby", script);
    EXPECT_TRUE(outside.ok);
    EXPECT_TRUE(outside.outside);
    EXPECT_EQ(outside.index, std::int32_t(lobbyGroup));
    UserApi::releaseAll(77, 200, true, false, outside.index, outside.outside, script);
    std::vector<ApiTest::Seen> seen = takeSeen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].code, PlaybackCommand::ReleaseAllInGroup);

    UserApi::releaseAll(77, defaultTime, false, true, -1, false, script);
    UserApi::releaseAll(77, 0, true, true, lobbyGroup, false, script);
    seen = takeSeen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].code, PlaybackCommand::ReleaseAll);
    EXPECT_EQ(seen[1].code, PlaybackCommand::ReleaseAllInGroup);
    EXPECT_EQ(logs.take(),
              (std::vector<LoggedLine>{
                  {api, 2, "Script API: Release all timelines not in group Lobby in 2.00s"},
                  {api, 2, "Script API: Release all scenes in default time"},
                  {api, 2, "Script API: Release all in group Lobby in 0.00s"},
              }));

    const UserApi::PlaybackGroupChoice inside = UserApi::parsePlaybackGroupName("Lobby", script);
    EXPECT_TRUE(inside.ok);
    EXPECT_FALSE(inside.outside);
    for (const char* none : {static_cast<const char*>(nullptr), ""}) {
        const UserApi::PlaybackGroupChoice choice = UserApi::parsePlaybackGroupName(none, script);
        EXPECT_TRUE(choice.ok);
        EXPECT_EQ(choice.index, -1);
    }
    const UserApi::PlaybackGroupChoice unknown = UserApi::parsePlaybackGroupName("!Name", script);
    EXPECT_FALSE(unknown.ok);
    EXPECT_EQ(logs.take(), one(api, 2, "Script API: Invalid group name specified [Name]"));
}

TEST_F(UserApiCommands, AFlagMovesToItsEarliestTimeOrIsReportedMissing)
{
    UserApi::setTimelinePositionToFlag(1, "Go", 77, script);
    std::vector<ApiTest::Seen> seen = takeSeen();
    ASSERT_EQ(seen.size(), 1u) << ::testing::PrintToString(logs.take());
    EXPECT_EQ(seen[0].code, PlaybackCommand::SetTimelinePosition);
    EXPECT_EQ(logs.take(),
              one(api, 4, "Script API: Set timeline Show position to 1200 milliseconds"));

    UserApi::setTimelinePositionToFlag(1, "x", 77, script);
    UserApi::setTimelinePositionToFlag(1, "GO", 77, script);
    UserApi::setTimelinePositionToFlag(99, "Go", 77, script);
    EXPECT_TRUE(takeSeen().empty());
    EXPECT_EQ(logs.take(), (std::vector<LoggedLine>{
                               {api, 4, "Script API: Failed to find flag \"x\" in timeline Show"},
                               {api, 4, "Script API: Failed to find flag \"GO\" in timeline Show"},
                           }));
}

TEST_F(UserApiCommands, OutsideNamesAreLoggedVerbatimAndCut)
{
    loadLookups();
    for (const char* name : {"%s%n%d", "\xff\xfe%%"}) {
        EXPECT_FALSE(UserApi::parsePlaybackGroupName(name, script).ok);
        UserApi::setTimelinePositionToFlag(1, name, 0, script);
    }
    EXPECT_EQ(logs.take(),
              (std::vector<LoggedLine>{
                  {api, 2, "Script API: Invalid group name specified [%s%n%d]"},
                  {api, 4, "Script API: Failed to find flag \"%s%n%d\" in timeline Show"},
                  {api, 2, "Script API: Invalid group name specified [\xff\xfe%%]"},
                  {api, 4, "Script API: Failed to find flag \"\xff\xfe%%\" in timeline Show"},
              }));
    const std::string big(10000, 'n');
    EXPECT_FALSE(UserApi::parsePlaybackGroupName(big.c_str(), script).ok);
    const std::vector<LoggedLine> lines = logs.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text.size(), 511u);
    EXPECT_EQ(lines[0].text.rfind("Script API: Invalid group name specified [nnn", 0), 0u);
    EXPECT_TRUE(takeSeen().empty());
}

TEST_F(UserApiCommands, MasterLevelsKindsAndTimes)
{
    struct Row
    {
        std::uint32_t key;
        std::int32_t level, fade, delay;
        std::string kind, rest;
    };
    const std::uint32_t groupKey = (std::uint32_t(groupId) << 16) | 1u;
    const std::vector<Row> rows = {
        {groupKey, 0x10000, 200, 50, "group", " to 100% in 2.00s after 0.50s delay"},
        {0x0302u, 0x8000, 0, 0, "content target", " to 50%"},
        {0x0203u, 0x7FFF, defaultTime, 0, "space", " to 50% in default time"},
        {0x07u, 0, defaultTime, 25, "unknown", " to 0% in default time after 0.25s delay"},
        {0x00u, 0x147, 0, 100, "unknown", " to 0% after 1.00s delay"},
        {0x01u, 0x148, 0, 0, "group", " to 1%"},
    };
    for (const Row& row : rows) {
        UserApi::setIntensityMaster(row.key, 77, row.level, row.fade, row.delay, script);
        const std::string name = groupFaderKeyText(row.key).toStdString();
        EXPECT_EQ(logs.take(), one(api, 4, "Script API: Set " + row.kind + " " + name + row.rest));
    }
    EXPECT_EQ(groupFaderKeyText(groupKey), QStringLiteral("Group"));
    EXPECT_EQ(groupFaderKeyText(0x07u), QStringLiteral("Invalid GroupFaderKey"));
    const std::vector<ApiTest::Seen> seen = takeSeen();
    ASSERT_EQ(seen.size(), rows.size());
    EXPECT_EQ(seen[0].code, PlaybackCommand::SetGroupFader);
    EXPECT_EQ(seen[0].index, groupKey);
}

// Random rates and master levels against Python's exact fractions: percent truncated for a rate
// (floor of v * 100 / 65536), rounded half up for a master level.
TEST_F(UserApiCommands, RandomPercentsMatchExactFractions)
{
    std::mt19937 random(29110);
    std::vector<std::int32_t> values{INT_MIN, INT_MAX, -1, 0x10000};
    for (int i = 0; i < 100; ++i)
        values.push_back(std::int32_t(random()));
    const QStringList lines = UserApiTest::pythonLines(
        QStringLiteral("from fractions import Fraction\nimport math\n"
                       "for v in [%1]:\n"
                       "    print(math.floor(Fraction(v * 100, 65536)),"
                       " math.floor(Fraction(v * 100, 65536) + Fraction(1, 2)))\n")
            .arg(UserApiTest::pythonList(values)));
    ASSERT_EQ(lines.size(), int(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const QStringList expected = lines[int(i)].split(QLatin1Char(' '));
        UserApi::setTimelineRate(1, values[i], 0, script);
        UserApi::setIntensityMaster(0x07u, 0, values[i], 0, 0, script);
        const std::vector<LoggedLine> logged = logs.take();
        ASSERT_EQ(logged.size(), 2u);
        EXPECT_EQ(logged[0].text,
                  "Script API: Set timeline Show rate to " + expected[0].toStdString() + "%")
            << values[i];
        EXPECT_EQ(logged[1].text, "Script API: Set unknown Invalid GroupFaderKey to " +
                                      expected[1].toStdString() + "%")
            << values[i];
    }
}

TEST_F(UserApiCommands, TextSlotsRefuseReadOnlyAndMissingNames)
{
    TextSlotValues values;
    values.setSlotValue(QStringLiteral("Time"), QStringLiteral("t"));
    values.setSlotValue(QStringLiteral("Lobby"), QStringLiteral("old"));
    values.setSlotValue(QStringLiteral("%s%n"), QStringLiteral("x"));
    Archive::ObjectId id = TextSlotValues::fixedId;
    {
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(0, id, Archive::ObjectPtr<TextSlotValues>::create(values), dbId);
        transaction.commit();
    }
    TextGenerator& generator = TextGenerator::instance();
    generator.clear();
    generator.loadSlots();

    EXPECT_FALSE(UserApi::setTextSlot("time", "12:00", script));
    EXPECT_FALSE(UserApi::setTextSlot("date", "today", script));
    EXPECT_TRUE(UserApi::setTextSlot("Time", "noon", script));
    EXPECT_TRUE(UserApi::setTextSlot("Lobby", "50% off %n %s", script));
    EXPECT_FALSE(UserApi::setTextSlot("Missing%s", "x", script));
    EXPECT_TRUE(UserApi::setTextSlot("%s%n", "\xff\xfe%d", script));
    EXPECT_EQ(logs.take(), (std::vector<LoggedLine>{
                               {api, 2, "Script API: Unable to set read-only text slot"},
                               {api, 2, "Script API: Unable to set read-only text slot"},
                               {api, 3, "Script API: Set text slot Time to 'noon'"},
                               {api, 3, "Script API: Set text slot Lobby to '50% off %n %s'"},
                               {api, 2, "Script API: Unable to set invalid text slot Missing%s"},
                               {api, 3, "Script API: Set text slot %s%n to '\xff\xfe%d'"},
                           }));

    QByteArray error;
    EXPECT_EQ(UserApi::getTextSlot("Lobby", error), QByteArray("50% off %n %s"));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(UserApi::getTextSlot("Missing", error), std::nullopt);
    EXPECT_EQ(error, QByteArray("Invalid text slot"));

    // A text longer than the log's buffer is set whole and logged cut.
    const QByteArray big(10000, 'a');
    EXPECT_TRUE(UserApi::setTextSlot("Lobby", big, script));
    const std::vector<LoggedLine> lines = logs.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LE(lines[0].text.size(), 512u);
    EXPECT_EQ(lines[0].text.rfind("Script API: Set text slot Lobby to 'aaa", 0), 0u);
    EXPECT_EQ(UserApi::getTextSlot("Lobby", error), big);
    generator.clear();
}

TEST_F(UserApiCommands, TimecodeBusesByCode)
{
    TimecodeBusRuntime::create();
    // A disabled bus ignores the frames it receives; enabling it (no value: enable) takes them.
    const TimecodeBusInput::ReceivedTimecode frame{0, 0, 1, TimecodeBusInput::forceBit};
    EXPECT_TRUE(UserApi::setTimecodeBusEnabled(105, false, script));
    TimecodeBusRuntime::receiveFrame(5, frame, 1000);
    EXPECT_EQ(TimecodeBusRuntime::state(5), TimecodeBusInput::Idle);
    logs.take();
    EXPECT_FALSE(UserApi::setTimecodeBusEnabled(300, std::nullopt, script));
    EXPECT_FALSE(UserApi::setTimecodeBusEnabled(112, false, script));
    EXPECT_TRUE(UserApi::setTimecodeBusEnabled(105, std::nullopt, script));
    EXPECT_TRUE(UserApi::setTimecodeBusEnabled(203, false, script));
    EXPECT_EQ(logs.take(),
              (std::vector<LoggedLine>{
                  {api, 2, "Script API: Unable to enable timecode bus - invalid bus 300"},
                  {api, 2, "Script API: Unable to disable timecode bus - invalid bus 112"},
                  {api, 2, "Script API: Enable timecode bus 105s"},
                  {api, 2, "Script API: Disable timecode bus 203s"},
              }));
    TimecodeBusRuntime::receiveFrame(5, frame, 2000);
    EXPECT_EQ(TimecodeBusRuntime::state(5), TimecodeBusInput::Receiving);
    TimecodeBusRuntime::destroy();
}

} // namespace
