#include "script/lua/lua_bind.h"

namespace LuaBind {

int throwingPanic(lua_State* L)
{
    const char* message = lua_tostring(L, -1);
    throw LuaException(message ? message : "unprotected Lua error");
}

std::string errorText(lua_State* L, int index)
{
    if (lua_type(L, index) == LUA_TSTRING || lua_type(L, index) == LUA_TNUMBER)
        return lua_tostring(L, index);
    return std::string("(error object is a ") + luaL_typename(L, index) + " value)";
}

namespace Detail {

// Upvalues: methods, getters. A getter is called with the object; a method is returned.
int indexDispatch(lua_State* L)
{
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(2)) != LUA_TNIL) {
        lua_pushvalue(L, 1);
        lua_call(L, 1, 1);
        return 1;
    }
    lua_pop(L, 1);
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    return 1;
}

// Upvalue: setters, called with the object and the new value.
int newIndexDispatch(lua_State* L)
{
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TNIL) {
        const char* key = lua_tostring(L, 2);
        return luaL_error(L, "'%s' is read-only", key ? key : "?");
    }
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 3);
    lua_call(L, 2, 0);
    return 0;
}

} // namespace Detail

} // namespace LuaBind
