// The Lua class of an instance's trigger, condition or action runtime: Lua holds plain pointers
// to runtimes it never frees, in boxes emptied when the runtime goes; the description and issues
// handler properties every kind has, and accessors for the kind's own handler property.
#pragma once

#include "io_modules/io_m_runtime_handles.h"
#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/lua_bind_ref.h"

template <class R> struct IoMTcaLuaClass
{
    static R& self(lua_State* L) { return IoMRuntimeHandles::self<R>(L, 1); }

    template <LuaBind::LuaRef (R::*get)() const> static int read(lua_State* L)
    {
        (self(L).*get)().push();
        return 1;
    }

    template <void (R::*set)(LuaBind::LuaRef)> static int write(lua_State* L)
    {
        (self(L).*set)(LuaBind::LuaRef::fromStack(L, 2));
        return 0;
    }

    static int readDescription(lua_State* L)
    {
        self(L).getDescriptionHandler().push();
        return 1;
    }
    static int writeDescription(lua_State* L)
    {
        self(L).setDescriptionHandler(LuaBind::LuaRef::fromStack(L, 2));
        return 0;
    }
    static int readIssues(lua_State* L)
    {
        self(L).getIssuesHandler().push();
        return 1;
    }
    static int writeIssues(lua_State* L)
    {
        self(L).setIssuesHandler(LuaBind::LuaRef::fromStack(L, 2));
        return 0;
    }

    // The class with its description and issues handlers, open for the kind's members.
    static LuaBind::Class<R*> begin(const LuaBind::Namespace& api, const char* name)
    {
        LuaBind::Class<R*> bound(api.state(), name);
        bound.withClassTable()
            .getter("description_handler", &readDescription)
            .setter("description_handler", &writeDescription)
            .getter("issues_handler", &readIssues)
            .setter("issues_handler", &writeIssues);
        return bound;
    }
};
