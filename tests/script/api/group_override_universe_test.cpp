// Scripts set group masters and overrides and park and read universe channels; the lookups by
// user number and universe number, and what they log when nothing matches.
#include "script_api_test_state.h"

#include "script/lua_controller.h"

#include "components/lx_engine/playback/playback_command.h"

#include <gtest/gtest.h>

namespace GroupOverrideUniverseTests {

using ScriptApiTest::api;
using ScriptApiTest::LoggedLine;

class GroupOverrideUniverseTest : public ScriptApiTest::ScriptObjectsTest
{
protected:
    void TearDown() override
    {
        LuaController::instance().shutdown();
        ScriptObjectsTest::TearDown();
    }

    // The level each set_master_intensity call handed the engine.
    std::vector<std::int32_t> masterLevels(const std::string& code)
    {
        eval(code);
        std::vector<std::int32_t> levels;
        for (const ApiTest::Seen& seen : takeSeen())
            if (seen.code == PlaybackCommand::SetGroupFader)
                levels.push_back(seen.value);
        lines();
        return levels;
    }
};

TEST_F(GroupOverrideUniverseTest, MasterLevelsAreFractionsClampedToFull)
{
    EXPECT_EQ(masterLevels("local g = get_group(1) g:set_master_intensity(0.5) "
                           "g:set_master_intensity(128) g:set_master_intensity(2.0) "
                           "g:set_master_intensity(-1.0)"),
              (std::vector<std::int32_t>{0x8000, 32896, 0x10000, 0}));
    EXPECT_EQ(eval("get_group(1):set_master_intensity('x')"),
              "error: Script API: Can't convert string to fraction");
    EXPECT_EQ(eval("local v = get_group(1).master_intensity_level return v.integer .. '/' .. "
                   "v.range .. '/' .. v.fraction"),
              "100/100/1.0");
}

TEST_F(GroupOverrideUniverseTest, OverridesSetTheNamedChannels)
{
    eval("get_fixture_override(1):set_irgb(255, 0, 128, 0)");
    std::vector<ApiTest::Seen> seen = takeSeen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].code, PlaybackCommand::SetFixtureOverride);
    EXPECT_EQ(lines().size(), 1u);
    eval("get_group_override(1):set_intensity(255, 3, 'Warm')");
    seen = takeSeen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].code, PlaybackCommand::SetGroupOverride);
    lines();
    EXPECT_EQ(eval("get_group_override(1):set_red('x')"),
              "error: Script API: Can't convert string to integer");
    open(0);
    EXPECT_EQ(eval("return tostring(get_group_override(1).set_temperature)"), "nil");
}

TEST_F(GroupOverrideUniverseTest, UniverseChannelChecks)
{
    LuaController::instance().insertUniverseIndexForTest({1, 0, 0}, 0);
    LuaController::instance().insertUniverseIndexForTest({16, 0, 0}, 0);
    LuaController::instance().insertUniverseIndexForTest({4, 0, 0}, 0);
    eval("local u = get_dmx_universe(1) u:park(0, 10) u:park(1, 256) u:park(512, 255) "
         "u:unpark(513) return u:get_channel_value(513)");
    EXPECT_EQ(lines(),
              (std::vector<LoggedLine>{
                  {api, 2, "Script API: Out of range channel number for park [0]."},
                  {api, 2, "Script API: Out of range channel value for park [256]."},
                  {api, 2, "Script API: Out of range channel number for unpark [513]."},
                  {api, 2, "Script API: Out of range channel number for get_channel [513]."}}));
    EXPECT_EQ(eval("return get_dmx_universe(1):get_channel_value(-1)"), "0");
    lines();
    EXPECT_EQ(eval("return tostring(get_sacn_universe(1) ~= nil) .. "
                   "tostring(get_artnet_universe(0) ~= nil) .. tostring(get_dmx_universe(0))"),
              "truetruenil");
    EXPECT_EQ(lines(), (std::vector<LoggedLine>{
                           {api, 2, "Script API: Could not match index to a universe [0]."}}));
    EXPECT_EQ(eval("get_dmx_universe(1):park('a', 1)"),
              "error: Script API: Can't convert string to integer");
}

TEST_F(GroupOverrideUniverseTest, LookupMissesAndLists)
{
    EXPECT_EQ(eval("return tostring(get_group(7)) .. tostring(get_fixture_override(7)) .. "
                   "tostring(get_playback_group(7))"),
              "nilnilnil");
    EXPECT_EQ(lines(), (std::vector<LoggedLine>{
                           {api, 4, "Script API: No group found for user number 7"},
                           {api, 4, "Script API: No fixture found for user number 7"},
                           {api, 4, "Script API: No playback group found for user number 7"}}));
    EXPECT_EQ(eval("return table.concat(get_scenes(), ',') .. ';' .. "
                   "table.concat(get_scenes(2), ',') .. ';' .. "
                   "table.concat(get_timelines('Lobby'), ',') .. ';' .. "
                   "table.concat(get_timelines('lobby'), ',') .. ';' .. "
                   "table.concat(get_playback_groups(), ',')"),
              "7,8;7;2;;2");
    EXPECT_EQ(eval("return get_playback_group(2).name"), "Lobby");
    EXPECT_EQ(eval("return get_fqw_universe(111, 1, 1)"), "nil");
    EXPECT_EQ(eval("return get_fqw_universe(109, 1, 0)"), "nil");
    EXPECT_EQ(lines(), (std::vector<LoggedLine>{{api, 2, "Script API: Invalid FQW type [111]."},
                                                {api, 2, "Script API: Invalid FQW number [1]."}}));
    EXPECT_EQ(eval("return get_fqw_universe('a', 1, 1)"),
              "error: Script API: Can't convert string to integer");
    EXPECT_EQ(eval("return tostring(get_content_target(1, 2)) .. tostring(get_adjustment(1))"),
              "nilnil");
}

} // namespace GroupOverrideUniverseTests
