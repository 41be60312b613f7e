// Scripts drive and read scenes and timelines: the members each API version offers, the state
// codes, set_position's forms, the source setters' refusals and start_release_others.
#include "script_api_test_state.h"

#include "components/lx_engine/playback/playback_command.h"

#include <gtest/gtest.h>

namespace SceneTimelineTests {

using ScriptApiTest::api;
using ScriptApiTest::LoggedLine;

class SceneTimelineTest : public ScriptApiTest::ScriptObjectsTest
{
};

TEST_F(SceneTimelineTest, MembersFollowTheApiVersion)
{
    const char* members = "local s = get_scene(7); local t = {}; for _, k in ipairs({'start', "
                          "'stop', 'toggle', 'is_onstage', 'release', 'onstage', 'state', "
                          "'name', 'group', 'custom_properties', 'start_release_others', "
                          "'group_num'}) do if s[k] ~= nil then t[#t + 1] = k end end "
                          "return table.concat(t, ',')";
    open(0);
    EXPECT_EQ(eval(members), "start,stop,toggle,is_onstage");
    open(12);
    EXPECT_EQ(eval(members), "start,toggle,release,onstage,state,name,group,custom_properties,"
                             "start_release_others,group_num");
    EXPECT_EQ(eval("return Timeline.FLAG .. Scene.RELEASED .. Timeline.HOLDING_AT_END"), "223");
    open(8);
    EXPECT_EQ(eval("return tostring(get_timeline(1).set_position) .. tostring(Timeline.FLAG)")
                  .substr(0, 8),
              "function");
    EXPECT_EQ(eval("return Timeline.FLAG"), "nil");
    EXPECT_EQ(eval("get_scene(7).name = 'x'"), "error: [string \"test\"]:1: 'name' is read-only");
}

TEST_F(SceneTimelineTest, StatesFollowTheEngine)
{
    EXPECT_EQ(eval("return get_scene(7).state"), "0");
    eval("get_scene(7):start()");
    PlaybackAPI::waitForEngine();
    EXPECT_EQ(eval("return get_scene(7).state"), "1");
    eval("get_scene(7):release(0)");
    PlaybackAPI::waitForEngine();
    EXPECT_EQ(eval("local s = get_scene(7) return s.state .. tostring(s.onstage) .. s.name"),
              "2falseEntry");
    EXPECT_EQ(eval("local t = get_timeline(1) return t.state .. t.timecode_format .. t.priority"),
              "0Unknown-3");
    EXPECT_EQ(eval("return get_timeline(1).length"),
              std::to_string(PlaybackAPI::getTimelineLength(1) * 10));
}

TEST_F(SceneTimelineTest, CommandsReachTheEngineWithTheScriptCaller)
{
    eval("local t = get_timeline(1) t:start() t:pause() t:resume() t:release(1.5) "
         "get_scene(7):toggle()");
    const std::vector<ApiTest::Seen> seen = takeSeen();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].code, PlaybackCommand::StartTimeline);
    EXPECT_EQ(seen[3].code, PlaybackCommand::ReleaseTimeline);
    EXPECT_EQ(seen[3].value, 150);
    EXPECT_EQ(seen[4].code, PlaybackCommand::ToggleStaticScene);
    const std::vector<LoggedLine> logged = lines();
    ASSERT_EQ(logged.size(), 5u);
    EXPECT_EQ(logged[0], (LoggedLine{api, 2, "Script API: Start timeline Show"}));
}

TEST_F(SceneTimelineTest, SetPositionFormsAndErrors)
{
    struct Row
    {
        const char* code;
        std::string result;
        std::vector<LoggedLine> logged;
    };
    const std::vector<Row> rows = {
        {"get_timeline(1):set_position(0.5)",
         "nil",
         {{api, 4, "Script API: Set timeline Show position to 50%"}}},
        {"get_timeline(1):set_position(Timeline.ABSOLUTE, 12.34)",
         "nil",
         {{api, 4, "Script API: Set timeline Show position to 12340 milliseconds"}}},
        {"get_timeline(1):set_position(Timeline.FLAG, 'x')",
         "nil",
         {{api, 4, "Script API: Set timeline Show position to 1200 milliseconds"}}},
        {"get_timeline(1):set_position(Timeline.RELATIVE, 7.0)",
         "nil",
         {{api, 4, "Script API: Set timeline Show position to 100%"}}},
        {"get_timeline(1):set_position(Timeline.FLAG, {})", "nil", {}},
        {"get_timeline(1):set_position(1, 2, 3)", "error: Invalid argument count", {}},
        {"get_timeline(1):set_position()", "error: Invalid argument count", {}},
        {"get_timeline(1):set_position('abc', 1)", "error: Unexpected reference type", {}},
        {"get_timeline(1):set_position(7, 1)", "error: Unexpected reference type", {}},
        {"get_timeline(1):set_position('x')",
         "error: Script API: Can't convert string to fraction",
         {}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(eval(row.code), row.result) << row.code;
        EXPECT_EQ(lines(), row.logged) << row.code;
    }
}

TEST_F(SceneTimelineTest, RatesAndSources)
{
    EXPECT_EQ(eval("get_timeline(1):set_rate('x')"),
              "error: Script API: Can't convert string to fraction");
    eval("get_timeline(1):set_rate(Variant(200, 100)) get_timeline(1):set_rate(-1)");
    std::vector<ApiTest::Seen> seen = takeSeen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].code, PlaybackCommand::SetTimelineRate);
    EXPECT_EQ(seen[0].value, 0x20000);
    EXPECT_EQ(seen[1].value, 0);
    lines();

    eval("get_timeline(1):set_timecode_source(0) get_timeline(1):set_audio_source(200, 0, 3)");
    EXPECT_TRUE(takeSeen().empty());
    EXPECT_EQ(lines(),
              (std::vector<LoggedLine>{
                  {api, 2, "Script API: Invalid timecode bus passed to set_timecode_bus [0]"},
                  {api, 2, "Script API: Invalid channel passed to set_audio_bus [3]"}}));
    EXPECT_EQ(eval("get_timeline(1):set_audio_source('a', 0, 0)"),
              "error: Script API: Can't convert string to integer");
}

TEST_F(SceneTimelineTest, StartReleaseOthersReleasesTheChosenGroupThenStarts)
{
    eval("get_scene(7):start_release_others(nil, 2, true)");
    std::vector<ApiTest::Seen> seen = takeSeen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].code, PlaybackCommand::ReleaseAllInGroup);
    EXPECT_EQ(seen[0].value, 200);
    EXPECT_EQ(seen[1].code, PlaybackCommand::StartStaticScene);
    EXPECT_EQ(lines(), (std::vector<LoggedLine>{
                           {api, 2, "Script API: Release all scenes in group Lobby in 2.00s"},
                           {api, 2, "Script API: Start scene Entry"}}));

    eval("get_scene(7):start_release_others('Nowhere', 0)");
    seen = takeSeen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].code, PlaybackCommand::ReleaseAll);
    EXPECT_EQ(lines().front(),
              (LoggedLine{api, 2, "Script API: Invalid group name specified [Nowhere]"}));

    eval("get_timeline(2):start_release_others(99)");
    EXPECT_EQ(lines().front(),
              (LoggedLine{api, 2, "Script API: Invalid group number specified [99]"}));
}

TEST_F(SceneTimelineTest, GroupsAndCustomProperties)
{
    EXPECT_EQ(eval("local s = get_scene(7) return s.group .. s.group_num"), "Lobby2");
    EXPECT_EQ(eval("local s = get_scene(8) return '[' .. s.group .. ']' .. tostring(s.group_num)"),
              "[]nil");
    EXPECT_EQ(eval("return next(get_timeline(1).custom_properties)"), "nil");
}

TEST_F(SceneTimelineTest, LookupsOfMissingObjectsLogAndGiveNil)
{
    EXPECT_EQ(eval("return get_scene(99)"), "nil");
    EXPECT_EQ(eval("return get_timeline(99)"), "nil");
    EXPECT_EQ(
        lines(),
        (std::vector<LoggedLine>{
            {api, 2, "Script API: Could not match argument to a scene in get_scene. [99]"},
            {api, 2, "Script API: Could not match argument to a timeline in get_timeline. [99]"}}));
    EXPECT_EQ(eval("return get_scene('abc')"),
              "error: Script API: Can't convert string to integer");
}

TEST_F(SceneTimelineTest, BadArgumentsNeverCrash)
{
    const std::string huge = "string.rep('%n', 500000)";
    for (const std::string& value : {std::string("{}"), std::string("print"), std::string("nil"),
                                     std::string("0/0"), std::string("1e38"), huge}) {
        for (const char* call : {"get_timeline(1):set_position(@)", "get_timeline(1):set_rate(@)",
                                 "get_scene(7):release(@)", "get_scene(@)",
                                 "get_timeline(1):set_timecode_source(@, @)",
                                 "get_scene(7):start_release_others(@, @, @)"}) {
            std::string code = call;
            for (std::size_t at; (at = code.find('@')) != std::string::npos;)
                code.replace(at, 1, value);
            eval(code);
        }
    }
    SUCCEED();
}

} // namespace SceneTimelineTests
