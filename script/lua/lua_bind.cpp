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

// Upvalue: the getter table. Reads a property, or nil for an unknown key.
int propertyIndex(lua_State* L)
{
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TNIL)
        return 1;
    lua_call(L, 0, 1);
    return 1;
}

// Upvalue: the getter table. Properties are read-only; other keys are stored in the table.
int readOnlyNewIndex(lua_State* L)
{
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TNIL) {
        const char* key = lua_tostring(L, 2);
        return luaL_error(L, "'%s' is read-only", key ? key : "?");
    }
    lua_settop(L, 3);
    lua_rawset(L, 1);
    return 0;
}

int constantGetter(lua_State* L)
{
    lua_pushvalue(L, lua_upvalueindex(1));
    return 1;
}

void pushPropertyTable(lua_State* L, int table)
{
    table = lua_absindex(L, table);
    if (!lua_getmetatable(L, table)) {
        lua_newtable(L); // metatable
        lua_newtable(L); // getters
        lua_pushvalue(L, -1);
        lua_pushcclosure(L, &propertyIndex, 1);
        lua_setfield(L, -3, "__index");
        lua_pushvalue(L, -1);
        lua_pushcclosure(L, &readOnlyNewIndex, 1);
        lua_setfield(L, -3, "__newindex");
        lua_setfield(L, -2, "__properties");
        lua_pushvalue(L, -1);
        lua_setmetatable(L, table);
    }
    lua_getfield(L, -1, "__properties");
    lua_remove(L, -2);
}

} // namespace Detail

} // namespace LuaBind
