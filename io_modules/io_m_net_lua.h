// Helpers of the network classes of module scripts: the script value of an object that
// scripts share, port arguments, and the asynchronous forms that run their plain method and
// hand its result to a callback.
#pragma once

#include "io_modules/call_lua_handler.h"
#include "io_modules/io_m_shared_hold.h"
#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_ref.h"

#include <QString>

#include <cstdint>

namespace IoMNetLua {

// The object as scripts see it, holding one count while the reference lives; nil when no
// script shares the object.
template <class T> LuaBind::LuaRef scriptRef(lua_State* L, T* object)
{
    const LuaBind::RefCountedPtr<T> shared = holdShared(object);
    if (!shared)
        return LuaBind::LuaRef(L);
    LuaBind::push(L, shared);
    return LuaBind::LuaRef::popTop(L);
}

// Handler properties: the stored reference, and any value stored.
template <class T, LuaBind::LuaRef (T::*get)() const> int getHandler(lua_State* L)
{
    (LuaBind::checkObject<T>(L, 1)->*get)().push();
    return 1;
}

template <class T, void (T::*set)(LuaBind::LuaRef)> int setHandler(lua_State* L)
{
    (LuaBind::checkObject<T>(L, 1)->*set)(LuaBind::LuaRef::fromStack(L, 2));
    return 0;
}

// An integer argument taken modulo 65536.
inline quint16 portAt(lua_State* L, int index)
{
    return static_cast<quint16>(static_cast<std::uint32_t>(luaL_checkinteger(L, index)) & 0xFFFF);
}

// Runs `plain` on the object and its `arguments`, then calls the callback after them with
// (object, result) under `callbackName`; returns nothing.
inline int runAsync(lua_State* L, lua_CFunction plain, int arguments, const char* callbackName)
{
    const LuaBind::LuaRef self = LuaBind::LuaRef::fromStack(L, 1);
    const LuaBind::LuaRef callback = LuaBind::LuaRef::fromStack(L, arguments + 2);
    lua_settop(L, arguments + 1);
    plain(L);
    const LuaBind::LuaRef result = LuaBind::LuaRef::popTop(L);
    callLuaHandler(callback, QString::fromLatin1(callbackName), self, result);
    return 0;
}

template <lua_CFunction plain, int arguments, const char* callbackName> int async(lua_State* L)
{
    return runAsync(L, plain, arguments, callbackName);
}

} // namespace IoMNetLua
