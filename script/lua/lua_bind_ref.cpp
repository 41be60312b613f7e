#include "script/lua/lua_bind_ref.h"

#include "script/lua/lua_bind.h"

#include <string>
#include <utility>

namespace LuaBind {

void LuaRef::take(lua_State* L)
{
    m_L = L;
    switch (lua_type(L, -1)) {
    case LUA_TNIL:
        break;
    case LUA_TBOOLEAN:
        m_heldType = LUA_TBOOLEAN;
        m_held.boolean = lua_toboolean(L, -1);
        break;
    case LUA_TNUMBER:
        m_heldType = LUA_TNUMBER;
        m_heldInteger = lua_isinteger(L, -1);
        if (m_heldInteger)
            m_held.integer = lua_tointeger(L, -1);
        else
            m_held.number = lua_tonumber(L, -1);
        break;
    default:
        m_reference = luaL_ref(L, LUA_REGISTRYINDEX);
        return;
    }
    lua_pop(L, 1);
}

LuaRef::LuaRef(const LuaRef& other)
    : m_L(other.m_L), m_heldType(other.m_heldType), m_heldInteger(other.m_heldInteger),
      m_held(other.m_held)
{
    if (other.m_reference != LUA_NOREF) {
        other.push();
        m_reference = luaL_ref(m_L, LUA_REGISTRYINDEX);
    }
}

LuaRef::LuaRef(LuaRef&& other) noexcept
    : m_L(other.m_L), m_reference(other.m_reference), m_heldType(other.m_heldType),
      m_heldInteger(other.m_heldInteger), m_held(other.m_held)
{
    other.m_reference = LUA_NOREF;
    other.m_heldType = LUA_TNIL;
}

LuaRef& LuaRef::operator=(const LuaRef& other)
{
    if (this != &other) {
        LuaRef copy(other);
        *this = std::move(copy);
    }
    return *this;
}

LuaRef& LuaRef::operator=(LuaRef&& other) noexcept
{
    if (this != &other) {
        release();
        m_L = other.m_L;
        m_reference = other.m_reference;
        m_heldType = other.m_heldType;
        m_heldInteger = other.m_heldInteger;
        m_held = other.m_held;
        other.m_reference = LUA_NOREF;
        other.m_heldType = LUA_TNIL;
    }
    return *this;
}

LuaRef::~LuaRef()
{
    release();
}

void LuaRef::release()
{
    if (m_L && m_reference != LUA_NOREF)
        luaL_unref(m_L, LUA_REGISTRYINDEX, m_reference);
    m_reference = LUA_NOREF;
    m_heldType = LUA_TNIL;
}

LuaRef LuaRef::fromStack(lua_State* L, int index)
{
    LuaRef ref(L);
    lua_pushvalue(L, index);
    ref.take(L);
    return ref;
}

LuaRef LuaRef::popTop(lua_State* L)
{
    LuaRef ref(L);
    ref.take(L);
    return ref;
}

LuaRef LuaRef::global(lua_State* L, const char* name)
{
    LuaRef ref(L);
    lua_getglobal(L, name);
    ref.take(L);
    return ref;
}

LuaRef LuaRef::newTable(lua_State* L)
{
    LuaRef ref(L);
    lua_newtable(L);
    ref.take(L);
    return ref;
}

void LuaRef::push() const
{
    if (m_reference != LUA_NOREF)
        lua_rawgeti(m_L, LUA_REGISTRYINDEX, m_reference);
    else if (m_heldType == LUA_TBOOLEAN)
        lua_pushboolean(m_L, m_held.boolean);
    else if (m_heldType == LUA_TNUMBER && m_heldInteger)
        lua_pushinteger(m_L, m_held.integer);
    else if (m_heldType == LUA_TNUMBER)
        lua_pushnumber(m_L, m_held.number);
    else
        lua_pushnil(m_L);
}

int LuaRef::type() const
{
    if (!m_L)
        return LUA_TNIL;
    if (m_reference == LUA_NOREF)
        return m_heldType;
    const int kind = lua_rawgeti(m_L, LUA_REGISTRYINDEX, m_reference);
    lua_pop(m_L, 1);
    return kind;
}

LuaRef LuaRef::get(const char* key) const
{
    LuaRef field(m_L);
    push();
    if (lua_istable(m_L, -1)) {
        lua_getfield(m_L, -1, key);
        field.take(m_L);
    }
    lua_pop(m_L, 1);
    return field;
}

LuaRef LuaRef::callPushed(int argumentCount) const
{
    if (lua_pcall(m_L, argumentCount, 1, 0) != LUA_OK) {
        const char* text = lua_tostring(m_L, -1);
        std::string message =
            text ? text : std::string("(error object is a ") + luaL_typename(m_L, -1) + " value)";
        lua_pop(m_L, 1);
        throw LuaException(message);
    }
    LuaRef result(m_L);
    result.take(m_L);
    return result;
}

} // namespace LuaBind
