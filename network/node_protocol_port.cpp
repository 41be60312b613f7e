#include "network/node_protocol_port.h"

#include <QUdpSocket>

namespace {

constexpr quint16 firstNodePort = 38008;
constexpr quint16 lastNodePort = 38047;

} // namespace

QHostAddress nodeGroupAddress()
{
    return QHostAddress(quint32(0xEFC02608));
}

bool bindNodePort(QUdpSocket& socket, const QHostAddress& address)
{
    for (quint16 port = firstNodePort; port <= lastNodePort; ++port) {
        if (socket.bind(address, port, QAbstractSocket::DontShareAddress))
            return true;
    }
    return false;
}
