// Moving C++ values to and from the Lua stack for the binding layer: numbers, booleans, texts,
// Lua references and bound value classes, and the wrapper that turns a plain C++ function into
// a Lua function reading its arguments and pushing its result.
#pragma once

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_ref.h"

#include <QString>

#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace LuaBind {

// A bound class by default: the argument must be a userdata of that class.
template <typename T, typename = void> struct Stack
{
    static void push(lua_State* L, const T& value) { LuaBind::push(L, value); }
    static const T& get(lua_State* L, int index) { return *checkClass<T>(L, index); }
};

template <typename T> struct Stack<T, std::enable_if_t<std::is_integral<T>::value>>
{
    static void push(lua_State* L, T value) { lua_pushinteger(L, static_cast<lua_Integer>(value)); }
    static T get(lua_State* L, int index) { return static_cast<T>(luaL_checkinteger(L, index)); }
};

template <> struct Stack<bool>
{
    static void push(lua_State* L, bool value) { lua_pushboolean(L, value); }
    static bool get(lua_State* L, int index) { return lua_toboolean(L, index) != 0; }
};

template <typename T> struct Stack<T, std::enable_if_t<std::is_floating_point<T>::value>>
{
    static void push(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
    static T get(lua_State* L, int index) { return static_cast<T>(luaL_checknumber(L, index)); }
};

template <> struct Stack<const char*>
{
    static void push(lua_State* L, const char* value) { lua_pushstring(L, value); }
    static const char* get(lua_State* L, int index) { return luaL_checkstring(L, index); }
};

template <> struct Stack<std::string>
{
    static void push(lua_State* L, const std::string& value)
    {
        lua_pushlstring(L, value.data(), value.size());
    }
    static std::string get(lua_State* L, int index)
    {
        std::size_t length = 0;
        const char* text = luaL_checklstring(L, index, &length);
        return std::string(text, length);
    }
};

// Texts cross as UTF-8.
template <> struct Stack<QString>
{
    static void push(lua_State* L, const QString& value)
    {
        const QByteArray bytes = value.toUtf8();
        lua_pushlstring(L, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    static QString get(lua_State* L, int index)
    {
        std::size_t length = 0;
        const char* text = luaL_checklstring(L, index, &length);
        return QString::fromUtf8(text, static_cast<int>(length));
    }
};

// Any Lua value, kept by reference.
template <> struct Stack<LuaRef>
{
    static void push(lua_State*, const LuaRef& value) { value.push(); }
    static LuaRef get(lua_State* L, int index) { return LuaRef::fromStack(L, index); }
};

namespace Detail {

template <typename T> using Plain = std::remove_cv_t<std::remove_reference_t<T>>;

template <typename R, typename... A, std::size_t... I>
int callWith(lua_State* L, R (*function)(A...), std::index_sequence<I...>)
{
    // Arguments are read before the call: a reading error raises while nothing is half done.
    std::tuple<decltype(Stack<Plain<A>>::get(L, 1))...> arguments(
        Stack<Plain<A>>::get(L, static_cast<int>(I) + 1)...);
    if constexpr (std::is_void<R>::value) {
        function(std::get<I>(arguments)...);
        return 0;
    } else {
        Stack<Plain<R>>::push(L, function(std::get<I>(arguments)...));
        return 1;
    }
}

// Upvalue 1: a userdata holding the function pointer.
template <typename R, typename... A> int functionThunk(lua_State* L)
{
    using Function = R (*)(A...);
    Function function = nullptr;
    std::memcpy(&function, lua_touserdata(L, lua_upvalueindex(1)), sizeof(Function));
    return callWith(L, function, std::index_sequence_for<A...>{});
}

} // namespace Detail

// Pushes a Lua function that calls `function` with its arguments read from the stack.
template <typename R, typename... A> void pushFunction(lua_State* L, R (*function)(A...))
{
    std::memcpy(lua_newuserdata(L, sizeof(function)), &function, sizeof(function));
    lua_pushcclosure(L, &Detail::functionThunk<R, A...>, 1);
}

template <typename T> void LuaRef::set(const char* key, const T& value) const
{
    push();
    Stack<T>::push(m_L, value);
    lua_setfield(m_L, -2, key);
    lua_pop(m_L, 1);
}

template <typename T> T LuaRef::cast() const
{
    push();
    T value = Stack<T>::get(m_L, -1);
    lua_pop(m_L, 1);
    return value;
}

template <typename... A> LuaRef LuaRef::operator()(const A&... arguments) const
{
    push();
    (Stack<Detail::Plain<A>>::push(m_L, arguments), ...);
    return callPushed(static_cast<int>(sizeof...(A)));
}

} // namespace LuaBind
