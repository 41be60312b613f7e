// What the TCP and UDP sockets of module scripts share: the last error and state their
// transport reported, and the error and state-changed handlers that hear of them. `T` names
// the owning socket class, which gives the script value handlers receive (`scriptRef`).
#pragma once

#include "io_modules/call_lua_handler.h"
#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_ref.h"

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QObject>

#include <cstdint>
#include <utility>

template <class T> class IoMNetSocketBase : public QObject
{
public:
    IoMNetSocketBase(T* owner, lua_State* L, const char* className)
        : m_errorHandler(L), m_stateChangedHandler(L), m_owner(owner),
          m_className(QLatin1String(className))
    {
    }

    LuaBind::LuaRef getErrorHandler() const { return m_errorHandler; }
    LuaBind::LuaRef getStateChangedHandler() const { return m_stateChangedHandler; }
    void setErrorHandler(LuaBind::LuaRef handler) { m_errorHandler = std::move(handler); }
    void setStateChangedHandler(LuaBind::LuaRef handler)
    {
        m_stateChangedHandler = std::move(handler);
    }
    std::int32_t error() const { return m_error; }
    std::int32_t state() const { return m_state; }
    QLatin1String className() const { return m_className; }

    void onError(QAbstractSocket::SocketError code)
    {
        m_error = static_cast<std::int32_t>(code);
        call(m_errorHandler, "%1 error handler", m_error);
    }
    void onStateChanged(QAbstractSocket::SocketState state)
    {
        m_state = static_cast<std::int32_t>(state);
        call(m_stateChangedHandler, "%1 state changed handler", m_state);
    }

    // The members every socket class shows: the two handlers, `error` and `state`.
    template <class C> static C& addLuaMembers(C& c)
    {
        return c.getter("error_handler", &pushHandler<&IoMNetSocketBase::getErrorHandler>)
            .setter("error_handler", &storeHandler<&IoMNetSocketBase::setErrorHandler>)
            .getter("state_changed_handler",
                    &pushHandler<&IoMNetSocketBase::getStateChangedHandler>)
            .setter("state_changed_handler",
                    &storeHandler<&IoMNetSocketBase::setStateChangedHandler>)
            .getter("error", &pushNumber<&IoMNetSocketBase::error>)
            .getter("state", &pushNumber<&IoMNetSocketBase::state>);
    }

private:
    static IoMNetSocketBase& of(lua_State* L)
    {
        return LuaBind::checkObject<T>(L, 1)->socketBase();
    }
    template <LuaBind::LuaRef (IoMNetSocketBase::*get)() const> static int pushHandler(lua_State* L)
    {
        (of(L).*get)().push();
        return 1;
    }
    template <void (IoMNetSocketBase::*set)(LuaBind::LuaRef)> static int storeHandler(lua_State* L)
    {
        (of(L).*set)(LuaBind::LuaRef::fromStack(L, 2));
        return 0;
    }
    template <std::int32_t (IoMNetSocketBase::*read)() const> static int pushNumber(lua_State* L)
    {
        lua_pushinteger(L, (of(L).*read)());
        return 1;
    }

    void call(const LuaBind::LuaRef& slot, const char* name, std::int32_t value)
    {
        const LuaBind::LuaRef self = m_owner->scriptRef();
        if (self.isNil())
            return; // not shared with a script: nobody to tell
        const LuaBind::LuaRef handler = slot;
        callLuaHandler(handler,
                       QCoreApplication::translate("QObject", name).arg(QString(m_className)), self,
                       value);
    }

    LuaBind::LuaRef m_errorHandler;
    LuaBind::LuaRef m_stateChangedHandler;
    T* m_owner;
    QLatin1String m_className;
    std::int32_t m_error = -1;
    std::int32_t m_state = 0;
};
