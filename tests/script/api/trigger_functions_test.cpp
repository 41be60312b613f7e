// Scripts fire triggers by number with values, read the running trigger's variables and log at
// chosen levels: the events the trigger manager dispatches, and the lines in the categorised log.
#include "../../io/trigger_test_support.h"
#include "../user_api_log_capture.h"

#include "script/lua_controller.h"

#include "script/lua/lua_bind.h"
#include "script/lua/script_sandbox.h"
#include "script/script_api_registration.h"

#include "model/trigger_condition_type.h"

#include <gtest/gtest.h>

#include <lua.hpp>

namespace TriggerFunctionTests {

using UserApiTest::LoggedLine;
constexpr unsigned int apiCategory = 6;

// Every condition run: the event's flags and variables as the fired trigger sees them.
class CapturingRunner : public TriggerScriptRunner
{
public:
    bool run(std::uint32_t, std::uint32_t, const TriggerEvent* event, std::int32_t,
             const char*) override
    {
        propagated.push_back(event->propagate());
        variables.push_back(event->variables);
        return true;
    }
    void setCurrentEvent(const TriggerEvent*) override {}

    std::vector<bool> propagated;
    std::vector<std::vector<ScriptApi::Variant>> variables;
};

class TriggerFunctionsTest : public TriggerTest::TriggerDatabaseTest
{
protected:
    void SetUp() override
    {
        TriggerDatabaseTest::SetUp();
        const Archive::ObjectId condition = addCondition(
            CONDITION_SCRIPT, false, [](TriggerConditionData& c) { c.text = "return true"; });
        addTrigger(3, dataOf(TRIGGER_SOFT_TRIGGER), {condition});
        manager().activate();
        manager().setScriptRunner(&capturing);
        L = luaL_newstate();
        lua_atpanic(L, &LuaBind::throwingPanic);
        ScriptApi::openSandboxLibraries(L);
        ScriptApi::registerApi(L, ScriptApi::currentApiVersion());
        logs.take();
    }

    void TearDown() override
    {
        LuaController::instance().setCurrentEvent(nullptr);
        lua_close(L);
        TriggerDatabaseTest::TearDown();
    }

    std::string eval(const std::string& code)
    {
        lua_settop(L, 0);
        if (luaL_loadbufferx(L, code.data(), code.size(), "test", "t") != LUA_OK ||
            lua_pcall(L, 0, 1, 0) != LUA_OK)
            return std::string("error: ") + (lua_tostring(L, -1) ? lua_tostring(L, -1) : "?");
        std::size_t length = 0;
        const char* text = luaL_tolstring(L, -1, &length);
        return std::string(text, length);
    }

    std::vector<LoggedLine> apiLines()
    {
        std::vector<LoggedLine> result;
        for (const LoggedLine& line : logs.take())
            if (line.category == apiCategory)
                result.push_back(line);
        return result;
    }

    CapturingRunner capturing;
    UserApiTest::LogCapture logs;
    lua_State* L = nullptr;
};

TEST_F(TriggerFunctionsTest, EnqueuedTriggersCarryTheirFlagsAndVariables)
{
    eval("enqueue_trigger(3)");
    EXPECT_EQ(apiLines(),
              (std::vector<LoggedLine>{{apiCategory, 2, "Script API: Enqueue trigger 3"}}));
    tick();
    ASSERT_EQ(capturing.propagated, (std::vector<bool>{true}));
    EXPECT_TRUE(capturing.variables[0].empty());

    eval("enqueue_local_trigger(3.9, 1, 2.5, 'x')");
    EXPECT_EQ(apiLines(), (std::vector<LoggedLine>{
                              {apiCategory, 2, "Script API: Enqueue trigger 3 with 3 variables"}}));
    tick();
    ASSERT_EQ(capturing.propagated.size(), 2u);
    EXPECT_FALSE(capturing.propagated[1]);
    const std::vector<ScriptApi::Variant>& values = capturing.variables[1];
    ASSERT_EQ(values.size(), 3u);
    std::int32_t number = 0;
    EXPECT_TRUE(values[0].isInt() && values[0].toInt(number) && number == 1);
    EXPECT_TRUE(values[1].isReal() && values[1].toReal(number) && number == 0x28000);
    const char* text = nullptr;
    EXPECT_TRUE(values[2].isString() && values[2].toString(text) && std::string(text) == "x");

    // Forced events skip the conditions, so the condition script never runs.
    eval("force_local_trigger(3, 1, 2.5, 'x') force_trigger(3)");
    tick();
    EXPECT_EQ(capturing.propagated.size(), 2u);
    EXPECT_EQ(apiLines().size(), 2u);
}

// The text that queued events carry is copied out of the script's state; a flood of 1 MB strings
// is refused once 8192 KB wait, with an error to the script, and a tick makes room again.
TEST_F(TriggerFunctionsTest, AFloodOfLargeValuesStopsAtTheQueuesBound)
{
    EXPECT_EQ(eval("local big = string.rep('x', 1024 * 1024) queued = 0 "
                   "for i = 1, 100 do enqueue_trigger(3, big) queued = i end"),
              "error: [string \"test\"]:1: Trigger queue full: 8192 KB of values are waiting");
    EXPECT_EQ(eval("return queued"), "8");
    EXPECT_EQ(manager().queuedTextBytes(), 8u * 1024 * 1024);
    while (manager().queuedEvents() > 0)
        tick();
    EXPECT_EQ(manager().queuedTextBytes(), 0u);
    EXPECT_EQ(eval("enqueue_trigger(3, string.rep('x', 1024 * 1024)) return true"), "true");
    tick();
    EXPECT_EQ(manager().queuedTextBytes(), 0u);
}

TEST_F(TriggerFunctionsTest, LogEscapesNulsAndBytesThatAreNotUtf8)
{
    eval("log('before\\0after') log(3, 'bad \\xfe')");
    EXPECT_EQ(apiLines(), (std::vector<LoggedLine>{{apiCategory, 2, "before\\0after"},
                                                   {apiCategory, 3, "bad \\xfe"}}));
}

TEST_F(TriggerFunctionsTest, BadTriggerNumbers)
{
    eval("enqueue_trigger(99) enqueue_trigger(0/0) enqueue_trigger(1e30)");
    EXPECT_TRUE(apiLines().empty());
    eval("enqueue_trigger('abc') enqueue_trigger({}) enqueue_trigger('%n%s')");
    const std::vector<LoggedLine> lines = apiLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "Script API: Invalid trigger number passed to enqueue trigger [abc].");
    EXPECT_EQ(lines[2].text,
              "Script API: Invalid trigger number passed to enqueue trigger [%n%s].");
    tick();
    EXPECT_TRUE(capturing.propagated.empty());
}

TEST_F(TriggerFunctionsTest, TriggerVariablesOfTheRunningEvent)
{
    EXPECT_EQ(eval("return get_trigger_variable(1)"), "nil");
    EXPECT_EQ(eval("return get_trigger_number()"), "nil");
    EXPECT_TRUE(apiLines().empty());

    TriggerEvent event(1, true, true);
    ScriptApi::Variant value;
    value.setInt(7, 100);
    event.appendVariable(value);
    LuaController::instance().setCurrentEvent(&event);
    EXPECT_EQ(eval("local v = get_trigger_variable(1) return v.integer .. '/' .. v.range"),
              "7/100");
    EXPECT_EQ(eval("return get_trigger_variable(0)"), "nil");
    EXPECT_EQ(eval("return get_trigger_variable(2)"), "nil");
    EXPECT_EQ(eval("return get_trigger_variable(1.5)"), "nil");
    EXPECT_EQ(apiLines(),
              (std::vector<LoggedLine>{
                  {apiCategory, 2, "Script API: Out of range variable index [0]."},
                  {apiCategory, 2, "Script API: Out of range variable index [2]."},
                  {apiCategory, 2, "Script API: Invalid data requested from variable."}}));
}

TEST_F(TriggerFunctionsTest, LogLevelsAndTexts)
{
    struct Row
    {
        const char* code;
        std::vector<LoggedLine> lines;
    };
    const std::vector<Row> rows = {
        {"log('x')", {{apiCategory, 2, "x"}}},
        {"log(5, 'x')", {{apiCategory, 5, "x"}}},
        {"log('5', 'x')", {{apiCategory, 5, "x"}}},
        {"log(2.5, 'x')", {{apiCategory, 0, "x"}}},
        {"log(9, 'x')", {{apiCategory, 5, "x"}}},
        {"log(-4, 'x')", {{apiCategory, 0, "x"}}},
        {"log('a', 'b')", {{apiCategory, 2, "Script API: Invalid log level [a]."}}},
        {"log('')", {{apiCategory, 2, ""}}},
        {"log(nil)", {{apiCategory, 2, "nil"}}},
        {"log(1, '%n%s')", {{apiCategory, 1, "%n%s"}}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(eval(row.code), "nil") << row.code;
        EXPECT_EQ(apiLines(), row.lines) << row.code;
    }
}

} // namespace TriggerFunctionTests
