// A TCP server of module scripts (Lua `net.TcpServer`) over a QTcpServer that it owns: it
// listens on the local address the network scope allows, calls the new-connection and
// accept-error handlers, and hands each accepted connection to the script as a `TcpSocket`
// that carries it.
#pragma once

#include "script/lua/lua_bind_ref.h"

#include <QObject>
#include <QString>

class QTcpServer;

namespace LuaBind {
class Namespace;
}

class IoMNetServer : public QObject
{
    Q_OBJECT

public:
    IoMNetServer(lua_State* L, QTcpServer* transport);
    ~IoMNetServer() override;

    LuaBind::LuaRef getAcceptErrorHandler() const { return m_acceptErrorHandler; }
    LuaBind::LuaRef getNewConnectionHandler() const { return m_newConnectionHandler; }
    void setAcceptErrorHandler(LuaBind::LuaRef handler);
    void setNewConnectionHandler(LuaBind::LuaRef handler);
    const QString& errorString() const { return m_errorString; }
    QTcpServer* transport() const { return m_transport; }
    lua_State* luaState() const { return m_L; }

    // Takes `transport` over, dropping the one held before.
    void setTransport(QTcpServer* transport);
    // The server as scripts see it; nil when no script shares it.
    virtual LuaBind::LuaRef scriptRef();

    static void registerLuaClass(const LuaBind::Namespace& net);

private:
    void dropTransport();

    LuaBind::LuaRef m_acceptErrorHandler;
    LuaBind::LuaRef m_newConnectionHandler;
    QString m_errorString;
    QTcpServer* m_transport = nullptr;
    lua_State* m_L;
};
