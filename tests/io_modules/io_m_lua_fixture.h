// A module-like Lua state for IO-module tests: standard libraries, the throwing panic handler,
// the Variant class, and the lines logged in the category "Trigger" at level "Normal".
#pragma once

#include "io_modules/io_m_script_guard.h"
#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/variant_proxy.h"
#include "zelkor_core/logging.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

class IoMLuaFixture : public ::testing::Test
{
protected:
    IoMLuaFixture()
    {
        L = lua_newstate(&IoMScriptGuard::allocator, &memory);
        luaL_openlibs(L);
        lua_atpanic(L, &LuaBind::throwingPanic);
        ScriptApi::VariantProxy::registerClass(L, LuaBind::Namespace::global(L));
        lines().clear();
        addLogSink(&record, nullptr);
    }
    ~IoMLuaFixture() override
    {
        removeLogSink(&record, nullptr);
        if (L)
            lua_close(L);
    }

    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> logged;
        return logged;
    }

    // Runs `code` (chunk name "=test"); the global `name` after it.
    LuaBind::LuaRef run(const char* code, const char* name = nullptr)
    {
        EXPECT_EQ(luaL_loadbuffer(L, code, std::strlen(code), "=test"), LUA_OK);
        if (lua_pcall(L, 0, 0, 0) != LUA_OK) {
            ADD_FAILURE() << lua_tostring(L, -1);
            lua_pop(L, 1);
        }
        return name ? LuaBind::LuaRef::global(L, name) : LuaBind::LuaRef(L);
    }

    // The chunk's error text, empty when it ran.
    std::string failureOf(const char* code)
    {
        if (luaL_loadbuffer(L, code, std::strlen(code), "=test") != LUA_OK ||
            lua_pcall(L, 0, 0, 0) != LUA_OK) {
            std::string text = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
            lua_pop(L, 1);
            return text;
        }
        return std::string();
    }

    // luaL_tolstring of `expression`.
    std::string eval(const std::string& expression)
    {
        run(("result = " + expression).c_str());
        lua_getglobal(L, "result");
        std::string shown = luaL_tolstring(L, -1, nullptr);
        lua_pop(L, 2);
        return shown;
    }

    void setGlobal(const char* name, const LuaBind::LuaRef& value)
    {
        value.push();
        lua_setglobal(L, name);
    }

    IoMScriptGuard::Memory memory;
    lua_State* L;

private:
    // Category 5 ("Trigger") at level 2 ("Normal").
    static void record(unsigned int category, long, const char* text, void*)
    {
        if (category != 130 + 8 * 5 + 2)
            return;
        std::string line(text);
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        lines().push_back(line);
    }
};
