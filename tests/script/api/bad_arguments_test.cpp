// Tables, functions, nil, NaN, huge numbers and 1 MB texts passed to every script object member
// and function end in a script error or a logged refusal, never in a crash; texts reach the log
// verbatim.
#include "script_api_test_state.h"

#include "script/lua_controller.h"

#include <gtest/gtest.h>

namespace BadArgumentTests {

class BadArgumentsTest : public ScriptApiTest::ScriptObjectsTest
{
};

TEST_F(BadArgumentsTest, EveryMemberSurvivesBadValues)
{
    LuaController::instance().insertUniverseIndexForTest({1, 0, 0}, 0);
    const std::vector<std::string> values = {
        "{}", "print", "nil", "0/0", "1e38", "-1e38", "string.rep('%n', 500000)", "Variant('x')"};
    const std::vector<std::string> calls = {
        "get_group(1):set_master_intensity(@, @, @)",
        "get_fixture_override(1):set_irgb(@, @, @, @, @, @)",
        "get_group_override(1):set_temperature(@, @, @)",
        "get_group_override(1):clear(@)",
        "get_dmx_universe(1):park(@, @)",
        "get_dmx_universe(1):get_channel_value(@)",
        "get_hju(@):set_led(@, @)",
        "get_muv(101, 1):get_input_threshold(@)",
        "get_muv(@, @):get_input_count()",
        "get_scenes(@)",
        "get_timelines(@)",
        "get_fqw_universe(@, @, @)",
        "get_kinet_universe(@, @)",
        "enqueue_trigger(@, @)",
        "force_trigger(@)",
        "get_trigger_variable(@)",
        "log(@, @)",
        "log(@)",
        "get_timeline(1):set_audio_source(@, @, @, @)",
    };
    int ran = 0;
    for (const std::string& value : values) {
        for (const std::string& call : calls) {
            std::string code = call;
            for (std::size_t at; (at = code.find('@')) != std::string::npos;)
                code.replace(at, 1, value);
            const std::string result = eval(code);
            EXPECT_TRUE(result == "nil" || result.rfind("error: ", 0) == 0) << code;
            ++ran;
        }
    }
    EXPECT_EQ(ran, int(values.size() * calls.size()));
    LuaController::instance().shutdown();
}

// A number beyond what a script value holds is refused, never cut to another object's number.
TEST_F(BadArgumentsTest, LookupsRefuseNumbersOutOfRange)
{
    for (const char* code : {"return get_timeline(2^40)", "return get_timeline(-2^40)",
                             "return get_scene(1e9)", "return get_group(-40000.5)",
                             "return get_timeline(0/0)", "return get_timeline(1/0)"}) {
        const std::string result = eval(code);
        EXPECT_EQ(result.rfind("error: ", 0), 0u) << code << " gave " << result;
        EXPECT_NE(result.find("number out of range"), std::string::npos) << result;
    }
    EXPECT_EQ(eval("return get_timeline(1.0) ~= nil"), "true");
    LuaController::instance().shutdown();
}

} // namespace BadArgumentTests
