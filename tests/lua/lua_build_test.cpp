// The embedded Lua must match the controllers: 32-bit integers, single-precision numbers, and
// errors raised as C++ exceptions so that C++ objects on the stack are unwound properly.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <lua.hpp>

namespace {

struct LuaState
{
    LuaState() : L(luaL_newstate()) { luaL_openlibs(L); }
    ~LuaState() { lua_close(L); }
    lua_State* L;
};

int throwingPanic(lua_State* L)
{
    throw std::runtime_error(lua_tostring(L, -1));
}

int destructorCount = 0;

struct Guard
{
    ~Guard() { ++destructorCount; }
};

int failWithGuard(lua_State* L)
{
    Guard guard;
    return luaL_error(L, "failed on purpose");
}

} // namespace

TEST(LuaBuild, NumbersAreThirtyTwoBit)
{
    LuaState lua;
    ASSERT_EQ(
        luaL_dostring(lua.L, "return math.maxinteger, math.mininteger, 16777217.0 == 16777216.0"),
        LUA_OK);
    EXPECT_EQ(lua_tointeger(lua.L, 1), 2147483647);
    EXPECT_EQ(lua_tointeger(lua.L, 2), -2147483647 - 1);
    EXPECT_TRUE(lua_toboolean(lua.L, 3)) << "numbers should be single precision";
    EXPECT_EQ(sizeof(lua_Integer), 4u);
    EXPECT_EQ(sizeof(lua_Number), sizeof(float));
}

TEST(LuaBuild, ErrorsUnwindAsCppExceptions)
{
    LuaState lua;
    destructorCount = 0;
    lua_pushcfunction(lua.L, failWithGuard);
    EXPECT_EQ(lua_pcall(lua.L, 0, 0, 0), LUA_ERRRUN);
    EXPECT_NE(std::string(lua_tostring(lua.L, -1)).find("failed on purpose"), std::string::npos);
    EXPECT_EQ(destructorCount, 1) << "a longjmp would have skipped the destructor";
    lua_pop(lua.L, 1);

    // An unprotected error reaches the caller as a C++ exception through the panic handler.
    lua_atpanic(lua.L, throwingPanic);
    lua_pushcfunction(lua.L, failWithGuard);
    EXPECT_THROW(lua_call(lua.L, 0, 0), std::runtime_error);
    EXPECT_EQ(destructorCount, 2);
}
