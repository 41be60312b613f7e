#include "script/lua/lua_bind.h"

namespace LuaBind {

int throwingPanic(lua_State* L)
{
    const char* message = lua_tostring(L, -1);
    throw LuaException(message ? message : "unprotected Lua error");
}

namespace {

int convertToText(lua_State* L)
{
    luaL_tolstring(L, 1, nullptr);
    return 1;
}

} // namespace

std::string errorText(lua_State* L, int index)
{
    if (lua_type(L, index) == LUA_TSTRING || lua_type(L, index) == LUA_TNUMBER) {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        return std::string(text, length);
    }
    index = lua_absindex(L, index);
    if (luaL_getmetafield(L, index, "__tostring") != LUA_TNIL) {
        lua_pop(L, 1);
        // The metamethod runs protected: a failing or non-text one gives the type instead.
        if (lua_checkstack(L, 2)) {
            lua_pushcfunction(L, &convertToText);
            lua_pushvalue(L, index);
            if (lua_pcall(L, 1, 1, 0) == LUA_OK && lua_type(L, -1) == LUA_TSTRING) {
                std::size_t length = 0;
                const char* text = lua_tolstring(L, -1, &length);
                std::string result(text, length);
                lua_pop(L, 1);
                return result;
            }
            lua_pop(L, 1);
        }
    }
    return std::string("(error object is a ") + luaL_typename(L, index) + " value)";
}

namespace Detail {

using ObjectStep = void* (*)(void*);

// The function pointer kept in field `name` of the table on top of the stack.
ObjectStep stepField(lua_State* L, const char* name)
{
    lua_getfield(L, -1, name);
    void* step = lua_touserdata(L, -1);
    lua_pop(L, 1);
    return reinterpret_cast<ObjectStep>(step);
}

void* findObject(lua_State* L, int index, const void* key)
{
    void* storage = lua_touserdata(L, index);
    if (!storage || lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index))
        return nullptr;
    const ObjectStep self = stepField(L, "__self");
    void* object = self ? self(storage) : nullptr;
    // Chains are short; the bound keeps a malformed metatable from looping.
    for (int depth = 0; object && depth < 32; ++depth) {
        lua_getfield(L, -1, "__key");
        const bool found = lua_touserdata(L, -1) == key;
        lua_pop(L, 1);
        if (found) {
            lua_pop(L, 1);
            return object;
        }
        const ObjectStep up = stepField(L, "__up");
        if (!up)
            break;
        if (lua_getfield(L, -1, "__base") != LUA_TTABLE) {
            lua_pop(L, 1);
            break;
        }
        lua_remove(L, -2);
        object = up(object);
    }
    lua_pop(L, 1);
    return nullptr;
}

int objectTypeError(lua_State* L, int index, const char* expected)
{
    const char* got = luaL_typename(L, index);
    if (luaL_getmetafield(L, index, "__name") == LUA_TSTRING)
        got = lua_tostring(L, -1);
    return luaL_argerror(L, index, lua_pushfstring(L, "%s expected, got %s", expected, got));
}

// Upvalues: methods, getters. A getter is called with the object; a method is returned. The
// member tables of a derived class read through to its base's.
int indexDispatch(lua_State* L)
{
    lua_pushvalue(L, 2);
    if (lua_gettable(L, lua_upvalueindex(2)) != LUA_TNIL) {
        lua_pushvalue(L, 1);
        lua_call(L, 1, 1);
        return 1;
    }
    lua_pop(L, 1);
    lua_pushvalue(L, 2);
    lua_gettable(L, lua_upvalueindex(1));
    return 1;
}

// Upvalue: setters, called with the object and the new value.
int newIndexDispatch(lua_State* L)
{
    lua_pushvalue(L, 2);
    if (lua_gettable(L, lua_upvalueindex(1)) == LUA_TNIL) {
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
