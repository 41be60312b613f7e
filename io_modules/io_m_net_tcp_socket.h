// A TCP connection of module scripts (Lua `net.TcpSocket`): a byte stream over a QTcpSocket
// that it owns, whose connected, disconnected, host-found, error and state-changed signals
// call the script's handlers. Destinations are checked against the module's properties.
#pragma once

#include "io_modules/io_m_net_socket_base.h"
#include "io_modules/io_m_stream.h"

#include <memory>

class QAbstractSocket;

class IoMNetTcpSocket : public IoMStream
{
    Q_OBJECT

public:
    // Takes `transport` over (a new or an accepted socket).
    IoMNetTcpSocket(lua_State* L, QAbstractSocket* transport);
    ~IoMNetTcpSocket() override;

    LuaBind::LuaRef getConnectedHandler() const { return m_connectedHandler; }
    LuaBind::LuaRef getDisconnectedHandler() const { return m_disconnectedHandler; }
    LuaBind::LuaRef getHostFoundHandler() const { return m_hostFoundHandler; }
    void setConnectedHandler(LuaBind::LuaRef handler);
    void setDisconnectedHandler(LuaBind::LuaRef handler);
    void setHostFoundHandler(LuaBind::LuaRef handler);
    IoMNetSocketBase<IoMNetTcpSocket>& socketBase() { return *m_base; }

    QAbstractSocket* socket() const;
    // The socket as scripts see it; nil when no script shares it.
    virtual LuaBind::LuaRef scriptRef();
    // "TcpSocket" or "SslSocket", as refusals name the class.
    virtual const char* className() const { return "TcpSocket"; }
    // Connects when the module may reach `host`; otherwise reports an access error.
    void connectTo(const QString& host, quint16 port, int openMode);
    // Reports a refused destination as an access error.
    void refuse();

    static void registerLuaClass(const LuaBind::Namespace& net);

protected:
    void connectDevice(QIODevice* device) override;
    void disconnectDevice(QIODevice* device) override;
    // Calls a handler with (socket); the socket stays alive for the call.
    void callWithSelf(const LuaBind::LuaRef& slot, const char* description);

private:
    LuaBind::LuaRef m_connectedHandler;
    LuaBind::LuaRef m_disconnectedHandler;
    LuaBind::LuaRef m_hostFoundHandler;
    std::unique_ptr<IoMNetSocketBase<IoMNetTcpSocket>> m_base;
};
