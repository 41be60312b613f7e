#include "script/lua/lua_bind_namespace.h"

#include <stdexcept>

namespace LuaBind {

namespace {

// Key of the getter table in a namespace's metatable.
const char* const propertiesKey = "__properties";

// Upvalue: the getter table. Reads a property, or nil for an unknown key.
int namespaceIndex(lua_State* L)
{
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TNIL)
        return 1;
    lua_call(L, 0, 1);
    return 1;
}

// Upvalue: the getter table. Properties are read-only; other keys are stored in the table.
int namespaceNewIndex(lua_State* L)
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

} // namespace

Namespace::Namespace(lua_State* L, LuaRef table, std::shared_ptr<const Namespace> parent)
    : m_L(L), m_table(std::move(table)), m_parent(std::move(parent))
{
}

Namespace Namespace::global(lua_State* L)
{
    lua_pushglobaltable(L);
    LuaRef table = LuaRef::fromStack(L, -1);
    lua_pop(L, 1);
    return Namespace(L, std::move(table), nullptr);
}

Namespace Namespace::beginNamespace(const char* name) const
{
    m_table.push();
    const int kind = lua_getfield(m_L, -1, name);
    if (kind == LUA_TNIL) {
        lua_pop(m_L, 1);
        lua_newtable(m_L);
        lua_pushvalue(m_L, -1);
        lua_setfield(m_L, -3, name);
    } else if (kind != LUA_TTABLE) {
        lua_pop(m_L, 2);
        throw std::logic_error("Unable to continue registration");
    }
    LuaRef table = LuaRef::fromStack(m_L, -1);
    lua_pop(m_L, 2);
    return Namespace(m_L, std::move(table), std::make_shared<const Namespace>(*this));
}

Namespace Namespace::endNamespace() const
{
    if (!m_parent)
        throw std::logic_error("endNamespace () called on global namespace");
    return *m_parent;
}

const Namespace& Namespace::rawFunction(const char* name, lua_CFunction function) const
{
    m_table.push();
    lua_pushcfunction(m_L, function);
    lua_setfield(m_L, -2, name);
    lua_pop(m_L, 1);
    return *this;
}

void Namespace::requireNamed() const
{
    if (!m_parent)
        throw std::logic_error("addProperty () called on global namespace");
}

LuaRef Namespace::properties() const
{
    m_table.push();
    if (!lua_getmetatable(m_L, -1)) {
        lua_newtable(m_L); // metatable
        lua_newtable(m_L); // getters
        lua_pushvalue(m_L, -1);
        lua_pushcclosure(m_L, &namespaceIndex, 1);
        lua_setfield(m_L, -3, "__index");
        lua_pushvalue(m_L, -1);
        lua_pushcclosure(m_L, &namespaceNewIndex, 1);
        lua_setfield(m_L, -3, "__newindex");
        lua_setfield(m_L, -2, propertiesKey);
        lua_pushvalue(m_L, -1);
        lua_setmetatable(m_L, -3);
    }
    lua_getfield(m_L, -1, propertiesKey);
    LuaRef getters = LuaRef::fromStack(m_L, -1);
    lua_pop(m_L, 3);
    return getters;
}

const Namespace& Namespace::getter(const char* name, lua_CFunction getter) const
{
    requireNamed();
    properties().push();
    lua_pushcfunction(m_L, getter);
    lua_setfield(m_L, -2, name);
    lua_pop(m_L, 1);
    return *this;
}

const Namespace& Namespace::constant(const char* name, lua_Integer value) const
{
    m_table.push();
    if (!m_parent) {
        lua_pushinteger(m_L, value);
        lua_setfield(m_L, -2, name);
        lua_pop(m_L, 1);
        return *this;
    }
    lua_pop(m_L, 1);
    properties().push();
    lua_pushinteger(m_L, value);
    lua_pushcclosure(m_L, &constantGetter, 1);
    lua_setfield(m_L, -2, name);
    lua_pop(m_L, 1);
    return *this;
}

} // namespace LuaBind
