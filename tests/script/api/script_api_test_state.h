// A sandboxed Lua state with the script values and the project's script objects of one API
// version, on the landed engine and a test project: timeline 1 "Show" (length 100 s, flags "x"
// at 5 s and 1.2 s) and timeline 2 in playback group 2 "Lobby", scenes 7 "Entry" (group Lobby)
// and 8, commands seen through the engine's observer and log lines through a sink.
#pragma once

#include "../user_api_log_capture.h"
#include "playback/api_test_support.h"

#include "script/lua/lua_bind.h"
#include "script/lua/script_sandbox.h"
#include "script/script_api_registration.h"

#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"

#include <lua.hpp>

#include <string>

namespace ScriptApiTest {

using UserApiTest::LoggedLine;
constexpr unsigned int api = 6;

class ScriptObjectsTest : public ApiTest::EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        lobby = addPlaybackGroup(2, QStringLiteral("Lobby"));
        auto timeline = Archive::ObjectPtr<::Timeline>::create();
        timeline->setUserObjectId(UserObjectId(1, QStringLiteral("Show")));
        timeline->setLength(100000);
        timeline->options().value1 = -3;
        Timeline::Operations ops;
        const std::uint32_t late = timeline->addFlag(5000, 0xFFFFFFFF, ops);
        const std::uint32_t early = timeline->addFlag(1200, 0xFFFFFFFF, ops);
        timeline->setFlagName(late, QStringLiteral("x"));
        timeline->setFlagName(early, QStringLiteral("x"));
        addCommitted(timeline, 1);
        auto second = Archive::ObjectPtr<::Timeline>::create();
        second->setUserObjectId(UserObjectId(2, QString()));
        second->setScopeWord(lobby);
        addCommitted(second, 2);
        auto entry = Archive::ObjectPtr<::StaticScene>::create();
        entry->setUserObjectId(UserObjectId(7, QStringLiteral("Entry")));
        entry->setSecondNumber(lobby);
        addCommitted(entry, 5);
        auto other = Archive::ObjectPtr<::StaticScene>::create();
        other->setUserObjectId(UserObjectId(8, QString()));
        addCommitted(other, 6);
        engine.loadProgramming(QStringLiteral("/p"), false);
        open(ScriptApi::currentApiVersion());
        takeSeen();
        logs.take();
    }

    void TearDown() override
    {
        if (L)
            lua_close(L);
        EngineApiTest::TearDown();
    }

    void open(int version)
    {
        if (L)
            lua_close(L);
        L = luaL_newstate();
        lua_atpanic(L, &LuaBind::throwingPanic);
        ScriptApi::openSandboxLibraries(L);
        ScriptApi::registerApi(L, version);
    }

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

    std::vector<LoggedLine> lines() { return logs.take(); }

    lua_State* L = nullptr;
    UserApiTest::LogCapture logs;
    Archive::ObjectId lobby = Archive::INVALID_OBJECT;
};

} // namespace ScriptApiTest
