#include "script/lua/script_globals_guard.h"

#include "script/lua/script_interrupt.h"

#include <lua.hpp>

#include <utility>

namespace {

const char namesKey[] = "ScriptGlobalsGuard.names";
const char viewsKey[] = "ScriptGlobalsGuard.views";
const char rawsetKey[] = "ScriptGlobalsGuard.rawset";

// The views record of a state, in the registry: the view of each table (weak keys), the table
// behind each view (weak keys), and the metatable that views of tables holding tables share. A
// view is an empty table; its metatable's functions find the table behind it through the
// record, so such a view costs the state two table entries beside its own empty table. A view
// of a table that holds no tables and has no metatable (a library's functions, say) reads
// straight from it: its own metatable has that table as its __index, so a read takes no call.
enum RecordSlot { viewOfSlot = 1, tableOfSlot, metatableSlot };

int viewIndex(lua_State* L);
int viewPairs(lua_State* L);
int viewLength(lua_State* L);

int refuseChange(lua_State* L)
{
    return luaL_error(L, "Cannot change '%s': the tables of the script API are read-only",
                      luaL_tolstring(L, 2, nullptr));
}

void pushWeakKeyTable(lua_State* L)
{
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    lua_pushliteral(L, "k");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
}

// Pushes the state's views record, made when missing.
void pushRecord(lua_State* L)
{
    if (lua_getfield(L, LUA_REGISTRYINDEX, viewsKey) == LUA_TTABLE)
        return;
    lua_pop(L, 1);
    luaL_checkstack(L, 6, "script API views");
    lua_createtable(L, 3, 0);
    const int record = lua_gettop(L);
    pushWeakKeyTable(L);
    lua_rawseti(L, record, viewOfSlot);
    pushWeakKeyTable(L);
    lua_rawseti(L, record, tableOfSlot);
    lua_createtable(L, 0, 5);
    for (const auto& [name, function] :
         {std::pair{"__index", &viewIndex}, {"__pairs", &viewPairs}, {"__len", &viewLength}}) {
        lua_pushvalue(L, record);
        lua_pushcclosure(L, function, 1);
        lua_setfield(L, -2, name);
    }
    lua_pushcfunction(L, &refuseChange);
    lua_setfield(L, -2, "__newindex");
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_rawseti(L, record, metatableSlot);
    lua_pushvalue(L, record);
    lua_setfield(L, LUA_REGISTRYINDEX, viewsKey);
}

// Pushes the table behind the view at `view` (nil when it is none) from the record at `record`.
int pushTableOf(lua_State* L, int record, int view)
{
    view = lua_absindex(L, view);
    lua_rawgeti(L, record, tableOfSlot);
    lua_pushvalue(L, view);
    const int kind = lua_rawget(L, -2);
    lua_remove(L, -2);
    return kind;
}

// Whether the table at `table` has no metatable and no table among its values.
bool holdsNoTables(lua_State* L, int table)
{
    if (lua_getmetatable(L, table)) {
        lua_pop(L, 1);
        return false;
    }
    lua_pushnil(L);
    while (lua_next(L, table)) {
        const bool isTable = lua_type(L, -1) == LUA_TTABLE;
        lua_pop(L, 1);
        if (isTable) {
            lua_pop(L, 1);
            return false;
        }
    }
    return true;
}

// Pushes the one read-only view of the table at `table`.
void pushView(lua_State* L, int record, int table)
{
    table = lua_absindex(L, table);
    luaL_checkstack(L, 8, "script API view");
    lua_rawgeti(L, record, viewOfSlot);
    lua_pushvalue(L, table);
    if (lua_rawget(L, -2) == LUA_TTABLE) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    lua_newtable(L); // the view
    lua_rawgeti(L, record, metatableSlot);
    if (holdsNoTables(L, table)) {
        // Its own copy of the shared metatable, reading from the table.
        lua_createtable(L, 0, 5);
        lua_pushnil(L);
        while (lua_next(L, -3)) {
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, -4);
        }
        lua_pushvalue(L, table);
        lua_setfield(L, -2, "__index");
        lua_remove(L, -2);
    }
    lua_setmetatable(L, -2);
    lua_pushvalue(L, table);
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    lua_rawgeti(L, record, tableOfSlot);
    lua_pushvalue(L, -2);
    lua_pushvalue(L, table);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    lua_remove(L, -2);
}

// A value read through a view: tables other than the global table and views are seen as their
// views too.
void pushSeen(lua_State* L, int record, int value)
{
    value = lua_absindex(L, value);
    if (lua_type(L, value) != LUA_TTABLE) {
        lua_pushvalue(L, value);
        return;
    }
    lua_pushglobaltable(L);
    const bool global = lua_rawequal(L, -1, value);
    lua_pop(L, 1);
    const bool view = !global && pushTableOf(L, record, value) != LUA_TNIL;
    if (!global)
        lua_pop(L, 1);
    if (global || view)
        lua_pushvalue(L, value);
    else
        pushView(L, record, value);
}

void pushSeen(lua_State* L, int value)
{
    value = lua_absindex(L, value);
    pushRecord(L);
    pushSeen(L, lua_gettop(L), value);
    lua_remove(L, -2);
}

// The table behind a view, or nothing (false) when the value at `index` is no view.
bool pushViewed(lua_State* L, int index)
{
    index = lua_absindex(L, index);
    if (lua_type(L, index) != LUA_TTABLE)
        return false;
    if (lua_getfield(L, LUA_REGISTRYINDEX, viewsKey) != LUA_TTABLE) {
        lua_pop(L, 1);
        return false;
    }
    const bool found = pushTableOf(L, lua_gettop(L), index) == LUA_TTABLE;
    lua_remove(L, -2);
    if (!found)
        lua_pop(L, 1);
    return found;
}

// Reads through the table's own metatable too: the binding keeps the constants of namespaces
// and classes behind one (a script never reaches the table behind a view, nor its metatable).
int viewIndex(lua_State* L)
{
    lua_settop(L, 2);
    pushTableOf(L, lua_upvalueindex(1), 1);
    lua_pushvalue(L, 2);
    lua_gettable(L, -2);
    pushSeen(L, lua_upvalueindex(1), -1);
    return 1;
}

int viewNext(lua_State* L)
{
    lua_settop(L, 2);
    pushTableOf(L, lua_upvalueindex(1), 1);
    lua_pushvalue(L, 2);
    if (!lua_next(L, -2))
        return 0;
    pushSeen(L, lua_upvalueindex(1), -1);
    lua_remove(L, -2);
    return 2;
}

int viewPairs(lua_State* L)
{
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushcclosure(L, &viewNext, 1);
    lua_pushvalue(L, 1);
    lua_pushnil(L);
    return 3;
}

int viewLength(lua_State* L)
{
    pushTableOf(L, lua_upvalueindex(1), 1);
    lua_pushinteger(L, static_cast<lua_Integer>(lua_rawlen(L, -1)));
    return 1;
}

bool isProtectedName(lua_State* L, int key)
{
    key = lua_absindex(L, key);
    lua_getfield(L, LUA_REGISTRYINDEX, namesKey);
    lua_pushvalue(L, key);
    const bool taken = lua_type(L, -2) == LUA_TTABLE && lua_rawget(L, -2) != LUA_TNIL;
    lua_pop(L, 2);
    return taken;
}

int globalNewIndex(lua_State* L)
{
    if (isProtectedName(L, 2))
        return luaL_error(L, "Cannot replace '%s': it belongs to the script API",
                          luaL_tolstring(L, 2, nullptr));
    lua_settop(L, 3);
    lua_rawset(L, 1);
    return 0;
}

// rawset, except into a view or over a name of the API in the global table.
int guardedRawset(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    luaL_checkany(L, 2);
    luaL_checkany(L, 3);
    lua_settop(L, 3);
    if (pushViewed(L, 1))
        return refuseChange(L);
    lua_pushglobaltable(L);
    const bool global = lua_rawequal(L, -1, 1);
    lua_pop(L, 1);
    if (global && isProtectedName(L, 2))
        return globalNewIndex(L);
    lua_rawset(L, 1);
    return 1;
}

// Replaces every table of the table at `index` (but the global table) by its view.
void viewTablesOf(lua_State* L, int index)
{
    index = lua_absindex(L, index);
    lua_newtable(L); // the keys to replace
    const int keys = lua_gettop(L);
    lua_Integer count = 0;
    lua_pushnil(L);
    while (lua_next(L, index)) {
        lua_pop(L, 1);
        lua_pushvalue(L, -1);
        lua_rawseti(L, keys, ++count);
    }
    for (lua_Integer i = 1; i <= count; ++i) {
        lua_rawgeti(L, keys, i);
        lua_pushvalue(L, -1);
        lua_rawget(L, index);
        pushSeen(L, -1);
        lua_remove(L, -2);
        lua_rawset(L, index);
    }
    lua_pop(L, 1);
}

// Puts back the tables behind the views of the table at `index`.
void unviewTablesOf(lua_State* L, int index)
{
    index = lua_absindex(L, index);
    lua_pushnil(L);
    while (lua_next(L, index)) {
        if (pushViewed(L, -1)) {
            lua_pushvalue(L, -3);
            lua_insert(L, -2);
            lua_rawset(L, index);
        }
        lua_pop(L, 1);
    }
}

void setStringMetatableGuard(lua_State* L, bool guarded)
{
    lua_pushliteral(L, "");
    if (lua_getmetatable(L, -1)) {
        if (guarded)
            lua_pushboolean(L, 0);
        else
            lua_pushnil(L);
        lua_setfield(L, -2, "__metatable");
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

// The metatables of the API's classes (they carry "__self") hide themselves while guarded, so
// no script changes what every object of a class does.
void setClassMetatablesGuard(lua_State* L, bool guarded)
{
    lua_pushnil(L);
    while (lua_next(L, LUA_REGISTRYINDEX)) {
        if (lua_type(L, -1) == LUA_TTABLE) {
            lua_pushliteral(L, "__self");
            const bool isClass = lua_rawget(L, -2) == LUA_TLIGHTUSERDATA;
            lua_pop(L, 1);
            if (isClass) {
                if (guarded)
                    lua_pushboolean(L, 0);
                else
                    lua_pushnil(L);
                lua_setfield(L, -2, "__metatable");
            }
        }
        lua_pop(L, 1);
    }
}

} // namespace

void ScriptGlobalsGuard::hideMetatables(lua_State* L)
{
    luaL_checkstack(L, 6, "script metatables");
    setStringMetatableGuard(L, true);
    setClassMetatablesGuard(L, true);
}

void ScriptGlobalsGuard::pushReadOnly(lua_State* L, int index)
{
    pushSeen(L, index);
}

void ScriptGlobalsGuard::pushGuardedRawset(lua_State* L)
{
    lua_pushcfunction(L, &guardedRawset);
}

void ScriptGlobalsGuard::protect(lua_State* L)
{
    if (lua_getfield(L, LUA_REGISTRYINDEX, namesKey) == LUA_TTABLE) {
        lua_pop(L, 1);
        return;
    }
    lua_pop(L, 1);
    luaL_checkstack(L, 10, "script globals");
    lua_pushglobaltable(L);
    const int globals = lua_gettop(L);
    // Every name the state holds now moves into the table behind the global table.
    lua_newtable(L);
    const int names = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, globals)) {
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, names);
    }
    lua_pushnil(L);
    while (lua_next(L, names)) {
        lua_pop(L, 1);
        lua_pushvalue(L, -1);
        lua_pushnil(L);
        lua_rawset(L, globals);
    }
    ScriptInterrupt::shrinkEmptyTable(L, globals);
    lua_getfield(L, names, "rawset");
    lua_setfield(L, LUA_REGISTRYINDEX, rawsetKey);
    lua_pushcfunction(L, &guardedRawset);
    lua_setfield(L, names, "rawset");
    viewTablesOf(L, names);
    lua_pushvalue(L, names);
    lua_setfield(L, LUA_REGISTRYINDEX, namesKey);
    lua_getfield(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    viewTablesOf(L, -1);
    lua_pop(L, 1);
    lua_createtable(L, 0, 3);
    lua_pushvalue(L, names);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, &globalNewIndex);
    lua_setfield(L, -2, "__newindex");
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, globals);
    setStringMetatableGuard(L, true);
    setClassMetatablesGuard(L, true);
    lua_settop(L, globals - 1);
}

void ScriptGlobalsGuard::unprotect(lua_State* L)
{
    if (lua_getfield(L, LUA_REGISTRYINDEX, namesKey) != LUA_TTABLE) {
        lua_pop(L, 1);
        return;
    }
    const int names = lua_gettop(L);
    luaL_checkstack(L, 10, "script globals");
    lua_getfield(L, LUA_REGISTRYINDEX, rawsetKey);
    lua_setfield(L, names, "rawset");
    unviewTablesOf(L, names);
    lua_pushglobaltable(L);
    const int globals = lua_gettop(L);
    lua_pushnil(L);
    lua_setmetatable(L, globals);
    lua_pushnil(L);
    while (lua_next(L, names)) {
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, globals);
    }
    lua_getfield(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    unviewTablesOf(L, -1);
    lua_pop(L, 1);
    setStringMetatableGuard(L, false);
    setClassMetatablesGuard(L, false);
    for (const char* key : {namesKey, viewsKey, rawsetKey}) {
        lua_pushnil(L);
        lua_setfield(L, LUA_REGISTRYINDEX, key);
    }
    lua_settop(L, names - 1);
}
