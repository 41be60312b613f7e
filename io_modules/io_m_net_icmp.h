// An ICMP echo object of module scripts (Lua `net.ICMP`). Echo requests need raw sockets and
// the privileges that go with them, so the object sends nothing: it keeps its handlers and
// reads error 0 and an empty error string.
#pragma once

#include "script/lua/lua_bind_ref.h"

#include <QByteArray>

#include <cstdint>

namespace LuaBind {
class Namespace;
}

class IoMNetIcmp
{
public:
    explicit IoMNetIcmp(lua_State* L);

    LuaBind::LuaRef getErrorHandler() const { return m_errorHandler; }
    LuaBind::LuaRef getEchoReplyHandler() const { return m_echoReplyHandler; }
    LuaBind::LuaRef getEchoReplyTimeoutHandler() const { return m_echoReplyTimeoutHandler; }
    void setErrorHandler(LuaBind::LuaRef handler) { m_errorHandler = std::move(handler); }
    void setEchoReplyHandler(LuaBind::LuaRef handler) { m_echoReplyHandler = std::move(handler); }
    void setEchoReplyTimeoutHandler(LuaBind::LuaRef handler)
    {
        m_echoReplyTimeoutHandler = std::move(handler);
    }
    std::int32_t getErrorCode() const { return m_errorCode; }
    const QByteArray& getErrorString() const { return m_errorString; }

    static void registerLuaClass(const LuaBind::Namespace& net);

private:
    std::int32_t m_errorCode = 0;
    LuaBind::LuaRef m_errorHandler;
    LuaBind::LuaRef m_echoReplyHandler;
    LuaBind::LuaRef m_echoReplyTimeoutHandler;
    QByteArray m_errorString;
};
