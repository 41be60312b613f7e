// The versioned script API as a whole: a golden table of every function, class, namespace and
// constant against a registration of each version 0 to 12, into the global table and into an
// IO module's "controllerV" table; the read-only constants of such a table; the version names.
#include "lua/lua_test_state.h"

#include "script/script_api_registration.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

namespace ScriptApiRegistrationTests {

// One name of the API: "f" function, "c" class, "n" namespace, "k" constant with its value;
// present from `lowest` to `highest` (-1: the newest); `globalOnly` names are absent from
// named tables.
struct Golden
{
    const char* name;
    char kind;
    int lowest;
    int highest;
    long long value;
    bool globalOnly;
};

constexpr int newest = -1;

std::vector<Golden> goldenTable()
{
    std::vector<Golden> rows = {
        // Functions.
        {"get_timelines", 'f', 10, newest, 0, false},
        {"get_scenes", 'f', 10, newest, 0, false},
        {"get_playback_groups", 'f', 10, newest, 0, false},
        {"get_playback_group", 'f', 10, newest, 0, false},
        {"get_touch_device", 'f', 10, newest, 0, false},
        {"get_controllers", 'f', 9, newest, 0, false},
        {"reset", 'f', 7, newest, 0, false},
        {"get_remote_devices", 'f', 7, newest, 0, false},
        {"get_input_count", 'f', 7, newest, 0, false},
        {"get_input_type", 'f', 7, newest, 0, false},
        {"get_input_threshold", 'f', 7, newest, 0, false},
        {"get_output_count", 'f', 7, newest, 0, false},
        {"hash_string", 'f', 7, newest, 0, false},
        {"hash_table", 'f', 7, newest, 0, false},
        {"get_trigger_number", 'f', 5, newest, 0, false},
        {"enqueue_local_trigger", 'f', 5, newest, 0, false},
        {"force_local_trigger", 'f', 5, newest, 0, false},
        {"get_network_primary", 'f', 4, newest, 0, false},
        {"get_dmx_input", 'f', 0, newest, 0, false},
        {"get_log_level", 'f', 4, newest, 0, false},
        {"set_log_level", 'f', 4, newest, 0, false},
        {"get_syslog_enabled", 'f', 4, newest, 0, false},
        {"get_syslog_ip_address", 'f', 4, newest, 0, false},
        {"get_ntp_enabled", 'f', 4, newest, 0, false},
        {"get_ntp_ip_address", 'f', 4, newest, 0, false},
        {"force_trigger", 'f', 4, newest, 0, false},
        {"format_raw_data", 'f', 4, newest, 0, false},
        {"get_fqw_universe", 'f', 4, newest, 0, false},
        {"get_location", 'f', 3, newest, 0, false},
        {"set_volume", 'f', 3, newest, 0, false},
        {"get_adjustment", 'f', 3, newest, 0, false},
        {"get_temperature", 'f', 0, newest, 0, false},
        {"inject_trigger", 'f', 0, 0, 0, false},
        {"get_input", 'f', 0, newest, 0, false},
        {"stop_all", 'f', 0, 0, 0, false},
        {"stop_all_timelines", 'f', 0, 0, 0, false},
        {"stop_all_scenes", 'f', 0, 0, 0, false},
        {"digital_input_to_string", 'f', 0, newest, 0, false},
        {"button_state_to_string", 'f', 0, newest, 0, false},
        {"get_fan_speed", 'f', 0, newest, 0, false},
        {"pause_all", 'f', 0, newest, 0, false},
        {"resume_all", 'f', 0, newest, 0, false},
        {"release_all", 'f', 0, newest, 0, false},
        {"release_all_timelines", 'f', 0, newest, 0, false},
        {"release_all_scenes", 'f', 0, newest, 0, false},
        {"enable_output", 'f', 0, newest, 0, false},
        {"disable_output", 'f', 0, newest, 0, false},
        {"log", 'f', 0, newest, 0, false},
        {"enqueue_trigger", 'f', 0, newest, 0, false},
        {"push_to_web", 'f', 0, newest, 0, false},
        {"is_controller_online", 'f', 0, newest, 0, false},
        {"get_resource_path", 'f', 0, newest, 0, false},
        {"get_text_slot", 'f', 0, newest, 0, false},
        {"set_text_slot", 'f', 0, newest, 0, false},
        {"set_timecode_bus_enabled", 'f', 0, newest, 0, false},
        {"clear_all_overrides", 'f', 0, newest, 0, false},
        {"get_trigger_variable", 'f', 0, newest, 0, true},
        {"get_timeline", 'f', 0, newest, 0, false},
        {"get_scene", 'f', 0, newest, 0, false},
        {"get_group", 'f', 0, newest, 0, false},
        {"get_fixture_override", 'f', 0, newest, 0, false},
        {"get_group_override", 'f', 0, newest, 0, false},
        {"get_dmx_universe", 'f', 0, newest, 0, false},
        {"get_artnet_universe", 'f', 0, newest, 0, false},
        {"get_dravelink_universe", 'f', 0, newest, 0, false},
        {"get_sacn_universe", 'f', 0, newest, 0, false},
        {"get_kinet_universe", 'f', 0, newest, 0, false},
        {"get_content_target", 'f', 0, newest, 0, false},
        {"get_muv", 'f', 0, newest, 0, false},
        {"get_hju", 'f', 0, newest, 0, false},
        {"get_current_project", 'f', 0, newest, 0, false},
        {"get_current_controller", 'f', 0, newest, 0, false},
        {"get_current_replication", 'f', 1, newest, 0, false},
        // Classes (their metatables) and namespaces.
        {"PlaybackGroup", 'c', 10, newest, 0, false},
        {"Adjustment", 'c', 3, newest, 0, false},
        {"Replication", 'c', 1, newest, 0, false},
        {"Variant", 'c', 0, newest, 0, false},
        {"Controller", 'c', 0, newest, 0, false},
        {"Scene", 'c', 0, newest, 0, false},
        {"Timeline", 'c', 0, newest, 0, false},
        {"Group", 'c', 0, newest, 0, false},
        {"Override", 'c', 0, newest, 0, false},
        {"Universe", 'c', 0, newest, 0, false},
        {"ContentTarget", 'c', 0, newest, 0, false},
        {"MUV", 'c', 0, newest, 0, false},
        {"HJU", 'c', 0, newest, 0, false},
        {"TouchDevice", 'c', 0, newest, 0, false},
        {"Project", 'c', 0, newest, 0, false},
        {"DateTime", 'c', 0, newest, 0, false},
        {"web_server", 'n', 7, newest, 0, false},
        {"protocol_interface", 'n', 3, newest, 0, false},
        {"system", 'n', 1, newest, 0, false},
        {"hardware", 'n', 0, 0, 0, false},
        {"time", 'n', 0, newest, 0, false},
        {"output", 'n', 0, newest, 0, false},
        // Constants.
        {"WKQ", 'k', 10, newest, 116, false},
        {"WKQ5", 'k', 10, newest, 117, false},
        {"WKQ8", 'k', 10, newest, 118, false},
        {"MUVG4", 'k', 9, newest, 114, false},
        {"MUVD4", 'k', 9, newest, 115, false},
        {"ANALOG", 'k', 7, newest, 0, false},
        {"DIGITAL", 'k', 7, newest, 1, false},
        {"CONTACT_CLOSURE", 'k', 7, newest, 2, false},
        {"MUVA", 'k', 7, newest, 105, false},
        {"MUVD", 'k', 7, newest, 106, false},
        {"HJV", 'k', 7, newest, 107, false},
        {"YGN", 'k', 7, newest, 108, false},
        {"FQW20", 'k', 4, newest, 109, false},
        {"FQW10", 'k', 4, newest, 110, false},
        {"GNV5", 'k', 7, newest, 111, false},
        {"GNV8", 'k', 7, newest, 112, false},
        {"ZAZO", 'k', 7, newest, 113, false},
        {"HASH_MD4", 'k', 7, newest, 0, false},
        {"HASH_MD5", 'k', 7, newest, 1, false},
        {"HASH_SHA1", 'k', 7, newest, 2, false},
        {"HASH_SHA224", 'k', 7, newest, 3, false},
        {"HASH_SHA256", 'k', 7, newest, 4, false},
        {"HASH_SHA384", 'k', 7, newest, 5, false},
        {"HASH_SHA512", 'k', 7, newest, 6, false},
        {"FQW_DMX", 'k', 4, newest, 128, false},
        {"FQW_SPI", 'k', 4, newest, 256, false},
        {"FQW", 'k', 4, 4, 128, false},
        {"OVERLAY_1", 'k', 0, 2, 2, false},
        {"OVERLAY_2", 'k', 0, 2, 3, false},
        {"OVERLAY_3", 'k', 2, 2, 4, false},
        {"OVERLAY_4", 'k', 2, 2, 5, false},
        {"SNAP", 'k', 2, newest, 0, false},
        {"PAN_LEFT", 'k', 2, newest, 1, false},
        {"PAN_RIGHT", 'k', 2, newest, 2, false},
        {"LOG_CRITICAL", 'k', 1, newest, 0, false},
        {"LOG_TERSE", 'k', 1, newest, 1, false},
        {"LOG_NORMAL", 'k', 1, newest, 2, false},
        {"LOG_EXTENDED", 'k', 1, newest, 3, false},
        {"LOG_VERBOSE", 'k', 1, newest, 4, false},
        {"LOG_DEBUG", 'k', 1, newest, 5, false},
        {"HIGH", 'k', 1, newest, 1, false},
        {"LOW", 'k', 1, newest, 0, false},
        {"REAL_TIME", 'k', 1, newest, 1, false},
        {"DMX", 'k', 1, newest, 1, false},
        {"DRAVELINK", 'k', 1, newest, 2, false},
        {"ARTNET", 'k', 1, newest, 4, false},
        {"KINET", 'k', 1, newest, 8, false},
        {"SACN", 'k', 1, newest, 16, false},
        {"DVI", 'k', 1, newest, 32, false},
        {"MUV_DMX", 'k', 1, newest, 64, false},
        {"MUV80", 'k', 0, newest, 101, false},
        {"MUV44", 'k', 0, newest, 102, false},
        {"MUV08", 'k', 0, newest, 103, false},
        {"RELEASED", 'k', 0, newest, 3, false},
        {"PRESSED", 'k', 0, newest, 0, false},
        {"HELD", 'k', 0, newest, 1, false},
        {"REPEAT", 'k', 0, newest, 2, false},
        {"OFF", 'k', 0, newest, 0, false},
        {"ON", 'k', 0, newest, 1, false},
        {"SLOW_FLASH", 'k', 0, newest, 2, false},
        {"FAST_FLASH", 'k', 0, newest, 3, false},
        {"DOUBLE_FLASH", 'k', 0, newest, 4, false},
        {"BLINK", 'k', 0, newest, 5, false},
        {"PULSE", 'k', 0, newest, 6, false},
        {"SINGLE", 'k', 0, newest, 7, false},
        {"RAMP_ON", 'k', 0, newest, 8, false},
        {"RAMP_OFF", 'k', 0, newest, 9, false},
        {"DEFAULT", 'k', 0, newest, 0, false},
        {"VOLUME", 'k', 0, newest, 0, false},
        {"LEFT", 'k', 0, newest, 0, false},
        {"RIGHT", 'k', 0, newest, 1, false},
        {"COMBINED", 'k', 0, newest, 2, false},
        {"HIGH_PRIORITY", 'k', 0, newest, 10, false},
        {"ABOVE_NORMAL_PRIORITY", 'k', 0, newest, 5, false},
        {"NORMAL_PRIORITY", 'k', 0, newest, 0, false},
        {"BELOW_NORMAL_PRIORITY", 'k', 0, newest, -5, false},
        {"LOW_PRIORITY", 'k', 0, newest, -10, false},
        {"PRIMARY", 'k', 0, newest, 0, false},
        {"SECONDARY", 'k', 0, newest, 1, false},
    };
    static const char* const targets[] = {"TARGET_3", "TARGET_4", "TARGET_5",
                                          "TARGET_6", "TARGET_7", "TARGET_8"};
    for (int i = 0; i < 6; ++i)
        rows.push_back({targets[i], 'k', 3, newest, 2 + i, false});
    static const char* const buses[] = {"TCODE_1", "TCODE_2", "TCODE_3",
                                        "TCODE_4", "TCODE_5", "TCODE_6"};
    for (int i = 0; i < 6; ++i)
        rows.push_back({buses[i], 'k', 0, newest, 100 + i, false});
    static const char* const audio[] = {"AUDIO_1", "AUDIO_2", "AUDIO_3", "AUDIO_4"};
    for (int i = 0; i < 4; ++i)
        rows.push_back({audio[i], 'k', 0, newest, 200 + i, false});
    return rows;
}

// "HJU" is both a class and, from version 7, a constant of the global table.
bool present(const Golden& row, int version)
{
    return version >= row.lowest && (row.highest == newest || version <= row.highest);
}

class ScriptApiRegistrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        L = luaL_newstate();
        lua_atpanic(L, &LuaBind::throwingPanic);
    }
    void TearDown() override { lua_close(L); }

    // The value under `name` in the global table or the named table, as "nil", "function",
    // "table" or the integer's digits.
    std::string lookUp(const char* table, const char* name)
    {
        lua_settop(L, 0);
        if (table) {
            lua_getglobal(L, table);
            if (!lua_istable(L, -1))
                return "no table";
            lua_getfield(L, -1, name);
        } else {
            lua_getglobal(L, name);
        }
        if (lua_isinteger(L, -1))
            return std::to_string(lua_tointeger(L, -1));
        return lua_typename(L, lua_type(L, -1));
    }

    lua_State* L = nullptr;
};

TEST_F(ScriptApiRegistrationTest, GoldenTableOfEveryVersion)
{
    const std::vector<Golden> rows = goldenTable();
    for (int version = 0; version <= 12; ++version) {
        for (const bool named : {false, true}) {
            lua_close(L);
            L = luaL_newstate();
            const std::string tableName = "controllerV" + std::to_string(version);
            ScriptApi::registerApi(L, version, named ? tableName.c_str() : nullptr);
            const char* table = named ? tableName.c_str() : nullptr;
            std::ostringstream wrong;
            for (const Golden& row : rows) {
                const bool expected = present(row, version) && !(named && row.globalOnly);
                std::string seen;
                std::string want;
                if (row.kind == 'c') {
                    lua_settop(L, 0);
                    seen = luaL_getmetatable(L, row.name) == LUA_TTABLE ? "yes" : "no";
                    want = expected ? "yes" : "no";
                } else {
                    seen = lookUp(table, row.name);
                    want = !expected         ? "nil"
                           : row.kind == 'f' ? "function"
                           : row.kind == 'n' ? "table"
                                             : std::to_string(row.value);
                }
                if (seen != want)
                    wrong << ' ' << row.name << '=' << seen << "(want " << want << ')';
            }
            // The device type constant HJU of version 7 on shares its name with no global
            // class table (classes are metatables here).
            const std::string hju = lookUp(table, "HJU");
            if (hju != (version >= 7 ? "104" : "nil"))
                wrong << " HJU=" << hju;
            EXPECT_EQ(wrong.str(), "") << "version " << version << (named ? " named" : " global");
        }
    }
}

TEST_F(ScriptApiRegistrationTest, NamedTableConstantsAreReadOnly)
{
    ScriptTest::LuaTestState lua;
    ScriptApi::registerApi(lua.L, 7, "controllerV7");
    EXPECT_EQ(lua.eval("return controllerV7.DIGITAL"), "1");
    EXPECT_NE(lua.eval("controllerV7.DIGITAL = 5").find("'DIGITAL' is read-only"),
              std::string::npos);
    EXPECT_EQ(lua.eval("return controllerV7.DIGITAL"), "1");
    EXPECT_EQ(lua.eval("return tostring(controllerV7.get_trigger_variable)"), "nil");
    EXPECT_EQ(lua.eval("DIGITAL = 9 return DIGITAL .. ' ' .. controllerV7.DIGITAL"), "9 1");
}

TEST_F(ScriptApiRegistrationTest, VersionNames)
{
    EXPECT_EQ(ScriptApi::currentApiVersion(), 12);
    EXPECT_EQ(ScriptApi::apiVersionName(12), QStringLiteral("12.0 (latest)"));
    EXPECT_EQ(ScriptApi::apiVersionName(0), QStringLiteral("Legacy"));
    EXPECT_EQ(ScriptApi::apiVersionName(7), QStringLiteral("7.0"));
    EXPECT_EQ(ScriptApi::apiVersionName(13), QString());
}

} // namespace ScriptApiRegistrationTests
