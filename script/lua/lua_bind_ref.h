// A C++ handle on one Lua value: a reference in the state's registry, released when the handle
// goes. A handle without a reference reads as nil. Copies take their own reference to the same
// value, so a copy keeps a function alive even when its original slot is overwritten. Booleans
// and numbers have no identity to keep alive: the handle holds them itself, without a registry
// reference (most handler results are such values).
#pragma once

#include <lua.hpp>

namespace LuaBind {

class LuaRef
{
public:
    // nil.
    explicit LuaRef(lua_State* L = nullptr) : m_L(L) {}
    LuaRef(const LuaRef& other);
    LuaRef(LuaRef&& other) noexcept;
    LuaRef& operator=(const LuaRef& other);
    LuaRef& operator=(LuaRef&& other) noexcept;
    ~LuaRef();

    // The value at `index`, the global `name`, or a new empty table.
    static LuaRef fromStack(lua_State* L, int index);
    // The value on top of the stack, popped.
    static LuaRef popTop(lua_State* L);
    static LuaRef global(lua_State* L, const char* name);
    static LuaRef newTable(lua_State* L);

    lua_State* state() const { return m_L; }
    // The registry reference; LUA_NOREF for nil and for a boolean or number held in the handle.
    int reference() const { return m_reference; }
    // Pushes the value (nil without a reference).
    void push() const;
    int type() const;
    bool isNil() const { return type() == LUA_TNIL; }
    bool isFunction() const { return type() == LUA_TFUNCTION; }
    bool isTable() const { return type() == LUA_TTABLE; }

    // Field access of a table; its metamethods run (getters and read-only properties too).
    LuaRef get(const char* key) const;
    template <typename T> void set(const char* key, const T& value) const;
    // The value read as T (lua_bind_stack.h); a value of another type raises a Lua error.
    template <typename T> T cast() const;

    // Calls the value in protected mode with `arguments` (lua_bind_stack.h) and gives its first
    // result; a failure throws LuaException with the error text.
    template <typename... A> LuaRef operator()(const A&... arguments) const;

private:
    void release();
    // Pops the value on top of the stack into this (empty) handle.
    void take(lua_State* L);
    // Calls the function below `argumentCount` pushed arguments.
    LuaRef callPushed(int argumentCount) const;

    lua_State* m_L;
    int m_reference = LUA_NOREF;
    // The value held in the handle: LUA_TNIL, LUA_TBOOLEAN or LUA_TNUMBER.
    int m_heldType = LUA_TNIL;
    bool m_heldInteger = false;
    union {
        int boolean;
        lua_Integer integer;
        lua_Number number;
    } m_held{};
};

} // namespace LuaBind
