// The Lua boxes of runtime objects that scripts hold as plain pointers. Each object has one box
// per state, emptied when the object goes: a script that kept the box (in a shared table, say)
// then gets a Lua error instead of reaching freed memory.
#pragma once

#include "script/lua/lua_bind.h"

#include <lua.hpp>

namespace IoMRuntimeHandles {

// The weak-valued registry table of boxes by object address, pushed (created on first use).
void pushBoxes(lua_State* L);
// Raises the error for an emptied box.
[[noreturn]] void raiseGone(lua_State* L);

// Pushes the box of `object`, the one pushed before while Lua still holds it.
template <class T> void push(lua_State* L, T* object)
{
    pushBoxes(L);
    if (lua_rawgetp(L, -1, object) != LUA_TUSERDATA) {
        lua_pop(L, 1);
        LuaBind::push<T*>(L, object);
        lua_pushvalue(L, -1);
        lua_rawsetp(L, -3, object);
    }
    lua_remove(L, -2);
}

// Empties the box of `object`, if Lua holds one; called before the object is destroyed.
template <class T> void forget(lua_State* L, T* object)
{
    pushBoxes(L);
    if (lua_rawgetp(L, -1, object) == LUA_TUSERDATA)
        if (T** box = LuaBind::testClass<T*>(L, -1))
            *box = nullptr;
    lua_pop(L, 1);
    lua_pushnil(L);
    lua_rawsetp(L, -2, object);
    lua_pop(L, 1);
}

// The object of the box at `index`; a Lua error when it is not a box of T or was emptied.
template <class T> T& self(lua_State* L, int index)
{
    T* object = *LuaBind::checkClass<T*>(L, index);
    if (!object)
        raiseGone(L);
    return *object;
}

} // namespace IoMRuntimeHandles
