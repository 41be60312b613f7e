#include "lua_test_state.h"

#include "../user_api_log_capture.h"

#include <gtest/gtest.h>

#include <string>

using UserApiTest::LoggedLine;

namespace {

TEST(VariantClass, ConstructionOperatorsAndProperties)
{
    ScriptTest::LuaTestState lua;
    const struct
    {
        const char* code;
        const char* result;
    } cases[] = {
        {"return Variant(5):is_real()", "true"},
        {"local v = Variant(5, 100) return v:is_integer() and v.range", "100"},
        {"return Variant('x'):is_string()", "true"},
        {"return getmetatable(Variant()).__tostring(Variant({})) == nil", "true"},
        {"return math.type(Variant(1.5) + 2.25) .. ' ' .. (Variant(1.5) + 2.25)", "float 3.0"},
        {"return Variant(1.5) * 2", "3.0"},
        {"return Variant(7, 0) / 2", "3"},
        {"return Variant(7, 0) + 'x'", "7"},
        {"return Variant(7, 0) / 0", "0"},
        {"return Variant(math.mininteger, 0) / -1", "-2147483648"},
        {"return Variant(math.maxinteger, 0) + 1", "-2147483648"},
        {"return Variant(2.5) - 0.75", "1.0"},
        {"return true + Variant(0, 0)", "1"},
        {"return Variant('a') .. Variant(-7, 0) .. Variant()", "a-7"},
        {"return tostring(Variant(0.5))", "0.5"},
        {"local v = Variant(2.5) v.range = 10 return v:is_integer() and v.integer .. '/' .. "
         "v.range",
         "2/10"},
        {"local v = Variant(3, 9) v.integer = 4 return v.integer .. '/' .. v.range", "4/9"},
        {"local v = Variant(1) v.ip_address = '192.168.1.20' return tostring(v) .. ' ' .. "
         "v.ip_address",
         "192.168.1.20 -1062731500"},
        {"local v = Variant(1) v.real = 0.25 return v.real", "0.25"},
        {"local v = Variant(1) v.string = nil return v:is_string() and v.string", ""},
        {"return Variant(128, 255).fraction", "0.5019531"},
        {"return select(2, pcall(function() Variant(1).fraction = 1 end))",
         "[string \"test\"]:1: 'fraction' is read-only"},
        {"return select(2, pcall(Variant, 1.5, 2))",
         "bad argument #1 to '.Variant' (number has no integer representation)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lua.eval(c.code), c.result) << c.code;
}

TEST(VariantClass, FailedReadsAndBadAddressesLog)
{
    ScriptTest::LuaTestState lua;
    UserApiTest::LogCapture log;
    EXPECT_EQ(lua.eval("return Variant('s').integer"), "0");
    EXPECT_EQ(lua.eval("return tostring(Variant().string)"), "nil");
    EXPECT_EQ(lua.eval("return Variant(3, 0).fraction"), "0.0");
    EXPECT_EQ(lua.eval("local v = Variant(1, 2) v.ip_address = '10.0.0' "
                       "v.ip_address = '10.0.0.256' v.ip_address = '1..2.3' return tostring(v)"),
              "1");
    const std::vector<LoggedLine> expected = {
        {6, 2, "Script API: Can't convert string to integer"},
        {6, 2, "Script API: Can't convert unknown type to string"},
        {6, 2, "Script API: Can't convert unbound integer to fraction"},
        {6, 2, "Script API: Cannot set IP address from string 10.0.0"},
        {6, 2, "Script API: Cannot set IP address from string 10.0.0.256"},
        {6, 2, "Script API: Cannot set IP address from string 1..2.3"},
    };
    EXPECT_EQ(log.take(), expected);
}

TEST(VariantClass, OtherUserdataIsAnArgumentError)
{
    ScriptTest::LuaTestState lua;
    EXPECT_EQ(lua.eval("return select(2, pcall(function() return Variant(1) + io.stdin end))"),
              "[string \"test\"]:1: bad argument #2 to '__add' (Variant expected, got FILE*)");
}

} // namespace

namespace {

// IO modules take one table per API version in the same state; the class serves all of them.
TEST(VariantClass, RegisteredIntoNamedTablesOfOneState)
{
    ScriptTest::LuaTestState lua;
    ScriptApi::registerApi(lua.L, 9, "controllerV9");
    ScriptApi::registerApi(lua.L, 12, "controllerV12");
    ScriptApi::registerApi(lua.L, 12, "controllerV12");
    EXPECT_EQ(lua.eval("return controllerV9.Variant(5, 100).range + controllerV12.Variant(2, 0)"),
              "102");
    EXPECT_EQ(lua.eval("return controllerV12.Variant(1.5) * Variant(2)"), "3.0");
    EXPECT_EQ(lua_gettop(lua.L), 2) << "the result and its text only";
}

} // namespace
