#include "script/lua/lua_bind_namespace.h"

#include <stdexcept>

namespace LuaBind {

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
    Detail::pushPropertyTable(m_L, -1);
    LuaRef getters = LuaRef::fromStack(m_L, -1);
    lua_pop(m_L, 2);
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
    lua_pushcclosure(m_L, &Detail::constantGetter, 1);
    lua_setfield(m_L, -2, name);
    lua_pop(m_L, 1);
    return *this;
}

} // namespace LuaBind
