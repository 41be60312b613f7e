// The one convention by which the IO-module runtime and its objects call the Lua functions that
// scripts store in handler properties: nil passes silently, a value of another type is
// reported, a failing call is logged, and the caller gets the first result or nil. Every call
// runs under the script guard and leaves the Lua stack as it found it.
#pragma once

#include "script/lua/lua_bind_stack.h"

#include <QString>

namespace IoMHandlerCall {

// Logs the text verbatim in the category "Trigger", level "Normal".
void logHandlerError(const QString& text);
// "<description> must be a function."
QString notAFunctionText(const QString& description);
// "Error calling <description>: <message>"
QString callErrorText(const QString& description, const QString& message);
// Calls the function under the pushed arguments (function first) under the script guard; the
// result, or nil after a logged failure.
// "Error collecting garbage of ", the owner's description (such as "IO module Buttons"), ": "
// and the message: a finalizer that failed or ran past the time limit.
QString collectionErrorText(const QString& owner, const QString& message);
LuaBind::LuaRef callPushed(lua_State* L, int base, int argumentCount, const QString& description);
// Whether `count` more slots fit on the stack; logs the failure when not.
bool reserveStack(lua_State* L, int count, const QString& description);

} // namespace IoMHandlerCall

// Calls `handler` with `arguments` (booleans, integers, texts, bound values and Lua references,
// as LuaBind::Stack pushes them). The function is held on the stack for the call, so a handler
// that replaces or clears its own slot while it runs completes with the function it started as.
template <typename... A>
LuaBind::LuaRef callLuaHandler(const LuaBind::LuaRef& handler, const QString& description,
                               const A&... arguments)
{
    lua_State* L = handler.state();
    if (!L)
        return LuaBind::LuaRef(L);
    const int base = lua_gettop(L);
    if (!IoMHandlerCall::reserveStack(L, static_cast<int>(sizeof...(A)) + 1, description))
        return LuaBind::LuaRef(L);
    handler.push();
    const int kind = lua_type(L, -1);
    if (kind != LUA_TFUNCTION) {
        lua_settop(L, base);
        if (kind != LUA_TNIL)
            IoMHandlerCall::logHandlerError(IoMHandlerCall::notAFunctionText(description));
        return LuaBind::LuaRef(L);
    }
    try {
        (LuaBind::Stack<LuaBind::Detail::Plain<A>>::push(L, arguments), ...);
    } catch (const LuaBind::LuaException& error) {
        lua_settop(L, base);
        IoMHandlerCall::logHandlerError(
            IoMHandlerCall::callErrorText(description, QString::fromUtf8(error.what())));
        return LuaBind::LuaRef(L);
    }
    return IoMHandlerCall::callPushed(L, base, static_cast<int>(sizeof...(A)), description);
}
