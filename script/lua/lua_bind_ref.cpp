#include "script/lua/lua_bind_ref.h"

#include "script/lua/lua_bind.h"

#include <string>
#include <utility>

namespace LuaBind {

namespace {

// Takes a reference to the value on top of the stack and pops it; nil takes none.
int takeReference(lua_State* L)
{
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        return LUA_NOREF;
    }
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

} // namespace

LuaRef::LuaRef(const LuaRef& other) : m_L(other.m_L)
{
    if (other.m_reference != LUA_NOREF) {
        other.push();
        m_reference = takeReference(m_L);
    }
}

LuaRef::LuaRef(LuaRef&& other) noexcept : m_L(other.m_L), m_reference(other.m_reference)
{
    other.m_reference = LUA_NOREF;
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
        other.m_reference = LUA_NOREF;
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
}

LuaRef LuaRef::fromStack(lua_State* L, int index)
{
    LuaRef ref(L);
    lua_pushvalue(L, index);
    ref.m_reference = takeReference(L);
    return ref;
}

LuaRef LuaRef::popTop(lua_State* L)
{
    LuaRef ref(L);
    ref.m_reference = takeReference(L);
    return ref;
}

LuaRef LuaRef::global(lua_State* L, const char* name)
{
    LuaRef ref(L);
    lua_getglobal(L, name);
    ref.m_reference = takeReference(L);
    return ref;
}

LuaRef LuaRef::newTable(lua_State* L)
{
    LuaRef ref(L);
    lua_newtable(L);
    ref.m_reference = takeReference(L);
    return ref;
}

void LuaRef::push() const
{
    if (m_reference == LUA_NOREF)
        lua_pushnil(m_L);
    else
        lua_rawgeti(m_L, LUA_REGISTRYINDEX, m_reference);
}

int LuaRef::type() const
{
    if (!m_L || m_reference == LUA_NOREF)
        return LUA_TNIL;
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
        field.m_reference = takeReference(m_L);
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
    result.m_reference = takeReference(m_L);
    return result;
}

} // namespace LuaBind
