// A sandboxed Lua state with the script API for tests, and running a snippet to one text.
#pragma once

#include "script/lua/lua_bind.h"
#include "script/lua/script_sandbox.h"
#include "script/script_api_registration.h"

#include <string>

namespace ScriptTest {

struct LuaTestState
{
    LuaTestState()
    {
        L = luaL_newstate();
        lua_atpanic(L, &LuaBind::throwingPanic);
        ScriptApi::openSandboxLibraries(L);
        ScriptApi::registerApi(L, ScriptApi::currentApiVersion());
    }
    ~LuaTestState() { lua_close(L); }
    LuaTestState(const LuaTestState&) = delete;
    LuaTestState& operator=(const LuaTestState&) = delete;

    // Runs `code` and gives tostring of its first result, or "error: " and the message.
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

    lua_State* L;
};

} // namespace ScriptTest
