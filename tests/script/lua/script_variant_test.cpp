#include "script/lua/script_value_readers.h"
#include "script/lua/script_variant.h"

#include "lua_test_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using ScriptApi::Variant;

namespace {

Variant integer(std::int32_t value, std::int32_t range = -1)
{
    Variant v;
    v.setInt(value, range);
    return v;
}
Variant real(std::int32_t value)
{
    Variant v;
    v.setReal(value);
    return v;
}
Variant text(const char* value)
{
    Variant v;
    v.setString(value);
    return v;
}
Variant address(std::uint32_t value)
{
    Variant v;
    v.setIpAddress(value);
    return v;
}

std::string errorOf(bool (Variant::*convert)(std::int32_t&, const char**) const,
                    const Variant& value)
{
    std::int32_t out = 77;
    const char* error = nullptr;
    EXPECT_FALSE((value.*convert)(out, &error));
    EXPECT_EQ(out, 77) << "output touched on failure";
    return error ? error : "";
}

std::string textOf(const Variant& value)
{
    const char* out = nullptr;
    EXPECT_TRUE(value.toString(out));
    return out ? out : "<null>";
}

TEST(ScriptVariant, ConversionFailuresGiveTheirTexts)
{
    const Variant empty;
    EXPECT_EQ(errorOf(&Variant::toInt, text("a")), "Can't convert string to integer");
    EXPECT_EQ(errorOf(&Variant::toInt, empty), "Can't convert unknown type to integer");
    EXPECT_EQ(errorOf(&Variant::toReal, text("a")), "Can't convert string to real");
    EXPECT_EQ(errorOf(&Variant::toReal, empty), "Can't convert unknown type to real");
    EXPECT_EQ(errorOf(&Variant::toFraction, integer(5, -1)),
              "Can't convert unbound integer to fraction");
    EXPECT_EQ(errorOf(&Variant::toFraction, integer(5, 0)),
              "Can't convert unbound integer to fraction");
    EXPECT_EQ(errorOf(&Variant::toFraction, text("a")), "Can't convert string to fraction");
    EXPECT_EQ(errorOf(&Variant::toFraction, address(1)), "Can't convert ip address to fraction");
    EXPECT_EQ(errorOf(&Variant::toFraction, empty), "Can't convert unknown type to fraction");

    std::uint32_t ip = 9;
    const char* error = nullptr;
    EXPECT_FALSE(real(1).toIpAddress(ip, &error));
    EXPECT_STREQ(error, "Can't convert real to ip address");
    EXPECT_FALSE(text("1.2.3.4").toIpAddress(ip, &error));
    EXPECT_STREQ(error, "Can't convert string to ip address");
    EXPECT_FALSE(empty.toIpAddress(ip, &error));
    EXPECT_STREQ(error, "Can't convert unknown type to ip address");
    EXPECT_EQ(ip, 9u);
    const char* out = "kept";
    EXPECT_FALSE(empty.toString(out, &error));
    EXPECT_STREQ(error, "Can't convert unknown type to string");
    EXPECT_STREQ(out, "kept");
}

TEST(ScriptVariant, NumericConversions)
{
    std::int32_t out = 0;
    ASSERT_TRUE(integer(5, 100).toFraction(out));
    EXPECT_EQ(out, 3276);
    ASSERT_TRUE(integer(40000, 65535).toFraction(out));
    EXPECT_EQ(out, 40000);
    ASSERT_TRUE(integer(-3).toReal(out));
    EXPECT_EQ(out, -3 * 65536);
    ASSERT_TRUE(real(-0x18000).toInt(out));
    EXPECT_EQ(out, -1); // toward zero
    ASSERT_TRUE(address(0xC0A80114u).toInt(out));
    EXPECT_EQ(static_cast<std::uint32_t>(out), 0xC0A80114u);
    std::uint32_t ip = 0;
    ASSERT_TRUE(integer(-1).toIpAddress(ip));
    EXPECT_EQ(ip, 0xFFFFFFFFu);
}

TEST(ScriptVariant, TextsOfNumbersAndAddresses)
{
    const struct
    {
        std::int32_t fixed;
        const char* text;
    } reals[] = {{0x8000, "0.5"},
                 {0x18000, "1.5"},
                 {-0x8000, "-0.5"},
                 {-0x18000, "-1.5"},
                 {0x20000, "2.0"},
                 {0x0CCD, "0.05"},
                 {0x5555, "0.333"},
                 {0x028F, "0.009"},
                 {0, "0.0"},
                 {-1, "0.0"},
                 {std::numeric_limits<std::int32_t>::min(), "-32768.0"}};
    for (const auto& c : reals)
        EXPECT_EQ(textOf(real(c.fixed)), c.text) << c.fixed;
    EXPECT_EQ(textOf(integer(-7)), "-7");
    EXPECT_EQ(textOf(integer(std::numeric_limits<std::int32_t>::min())), "-2147483648");
    EXPECT_EQ(textOf(address(0xC0A80114u)), "192.168.1.20");
    EXPECT_EQ(textOf(address(0xFFFFFFFFu)), "255.255.255.255");
    Variant none;
    none.setString(nullptr);
    EXPECT_EQ(textOf(none), "<null>");
}

TEST(ScriptVariant, EqualityAndCopies)
{
    Variant nullA, nullB;
    nullA.setString(nullptr);
    nullB.setString(nullptr);
    EXPECT_EQ(nullA, nullB);
    EXPECT_NE(nullA, text(""));
    EXPECT_EQ(text("abc"), text("abc"));
    EXPECT_NE(text("abc"), text("abd"));
    EXPECT_NE(integer(1, 255), integer(1, -1)); // ranges differ
    EXPECT_NE(integer(1), real(1));
    EXPECT_EQ(Variant(), Variant());

    Variant copy = text("owned");
    Variant other = copy;
    copy = copy; // self-assignment keeps the string
    copy.setInt(1, 2);
    EXPECT_EQ(textOf(other), "owned");
    Variant partial;
    partial.setString("abcdef", 3);
    EXPECT_EQ(textOf(partial), "abc");
}

TEST(ScriptVariant, FloatsSaturateIntoFixedPoint)
{
    EXPECT_EQ(Variant::fixedFromFloat(std::nan("")), 0);
    EXPECT_EQ(Variant::fixedFromFloat(INFINITY), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Variant::fixedFromFloat(-INFINITY), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Variant::fixedFromFloat(1e9), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Variant::fixedFromFloat(-1e9), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Variant::fixedFromFloat(-1.5), -0x18000);
}

TEST(ScriptVariant, LenientReaders)
{
    EXPECT_EQ(ScriptApi::centisecondsOr(integer(2), 2147483647), 200);
    EXPECT_EQ(ScriptApi::centisecondsOr(real(0x18000), 2147483647), 150);
    EXPECT_EQ(ScriptApi::centisecondsOr(text("x"), 2147483647), 2147483647);
    EXPECT_EQ(ScriptApi::intOr(text("x"), -5), -5);
    EXPECT_FLOAT_EQ(ScriptApi::realOr(real(0x8000), 9.0f), 0.5f);
    EXPECT_FLOAT_EQ(ScriptApi::fractionOr(integer(1, 0), 9.0f), 9.0f);
    EXPECT_STREQ(ScriptApi::stringOr(Variant(), "d"), "d");
    EXPECT_EQ(ScriptApi::ipAddressOr(real(1), 7u), 7u);
    EXPECT_TRUE(ScriptApi::boolOr(integer(2), false));
    EXPECT_TRUE(ScriptApi::boolOr(text("0"), true));
}

int strictInt(lua_State* L)
{
    lua_pushinteger(L, ScriptApi::requireInt(L, Variant::fromLua(L, 1)));
    return 1;
}

TEST(ScriptVariant, StrictReadersRaisePrefixedScriptErrors)
{
    ScriptTest::LuaTestState lua;
    lua_register(lua.L, "strict_int", &strictInt);
    EXPECT_EQ(lua.eval("return strict_int(2.75)"), "2");
    EXPECT_EQ(lua.eval("return strict_int('x')"),
              "error: Script API: Can't convert string to integer");
    EXPECT_EQ(lua.eval("return select(2, pcall(strict_int))"),
              "Script API: Can't convert unknown type to integer");
}

TEST(ScriptVariant, FromLuaByType)
{
    ScriptTest::LuaTestState lua;
    lua_State* L = lua.L;
    lua_settop(L, 0);
    lua_pushboolean(L, 1);
    lua_pushinteger(L, 128);
    lua_pushnumber(L, 1.5);
    lua_pushliteral(L, "t\0x");
    lua_newtable(L);
    lua_pushnil(L);
    EXPECT_EQ(Variant::fromLua(L, 1), integer(1, -1));
    const Variant fromInteger = Variant::fromLua(L, 2);
    EXPECT_EQ(fromInteger, integer(128, 255));
    std::int32_t fraction = 0;
    ASSERT_TRUE(fromInteger.toFraction(fraction));
    EXPECT_EQ(fraction, 32896);
    EXPECT_EQ(Variant::fromLua(L, 3), real(0x18000));
    EXPECT_EQ(Variant::fromLua(L, 4), text("t"));
    EXPECT_EQ(Variant::fromLua(L, 5), Variant());
    EXPECT_EQ(Variant::fromLua(L, 6), Variant());
    EXPECT_EQ(Variant::fromLua(L, 7), Variant()); // missing argument
}

} // namespace
