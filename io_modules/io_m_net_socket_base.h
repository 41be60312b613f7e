// What the TCP and UDP sockets of module scripts share: the last error and state their
// transport reported, and the error and state-changed handlers that hear of them. `T` names
// the owning socket class, which gives the script value handlers receive (`scriptRef`).
#pragma once

#include "io_modules/call_lua_handler.h"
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

private:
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
