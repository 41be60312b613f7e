// A UDP socket of module scripts (Lua `net.UdpSocket`) over a QUdpSocket that it owns:
// datagrams read into tables, written to the hosts the module's properties name, multicast
// groups joined (on the loopback interface while the network scope is confined), and the
// ready-read and bytes-written handlers.
#pragma once

#include "io_modules/io_m_net_socket_base.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>

#include <memory>

class QUdpSocket;

namespace LuaBind {
class Namespace;
}

class IoMNetUdpSocket : public QObject
{
    Q_OBJECT

public:
    // One received datagram; size -1 when none was read.
    struct Datagram
    {
        qint64 size = -1;
        QByteArray data;
        QHostAddress senderAddress;
        quint16 senderPort = 65535;
    };

    explicit IoMNetUdpSocket(lua_State* L);
    ~IoMNetUdpSocket() override;

    LuaBind::LuaRef getReadyReadHandler() const { return m_readyReadHandler; }
    LuaBind::LuaRef getBytesWrittenHandler() const { return m_bytesWrittenHandler; }
    void setReadyReadHandler(LuaBind::LuaRef handler);
    void setBytesWrittenHandler(LuaBind::LuaRef handler);
    IoMNetSocketBase<IoMNetUdpSocket>& socketBase() { return *m_base; }
    QUdpSocket* transport() const { return m_transport.get(); }
    lua_State* luaState() const { return m_L; }

    bool bind(quint16 port);
    Datagram readDatagram();
    // Bytes sent, -1 when refused or failed.
    qint64 writeDatagram(const QByteArray& bytes, const QString& host, quint16 port);
    bool joinGroup(const QString& group);
    bool leaveGroup(const QString& group);

    LuaBind::LuaRef scriptRef();

    static void registerLuaClass(const LuaBind::Namespace& net);

private:
    LuaBind::LuaRef m_readyReadHandler;
    LuaBind::LuaRef m_bytesWrittenHandler;
    std::unique_ptr<QUdpSocket> m_transport;
    lua_State* m_L;
    std::unique_ptr<IoMNetSocketBase<IoMNetUdpSocket>> m_base;
};
