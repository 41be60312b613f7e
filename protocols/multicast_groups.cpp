#include "protocols/multicast_groups.h"

#include "protocols/network_scope.h"

#include "zelkor_core/debug_print.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QUdpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

bool firstIpv4Address(const QNetworkInterface& networkInterface, quint32* address)
{
    for (const QNetworkAddressEntry& entry : networkInterface.addressEntries()) {
        if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol) {
            *address = entry.ip().toIPv4Address();
            return true;
        }
    }
    return false;
}

bool changeMembership(QUdpSocket& socket, const QHostAddress& group,
                      const QNetworkInterface& networkInterface, bool join)
{
    if (!networkInterface.isValid())
        return false;
    if (join && NetworkScope::isConfined() &&
        !networkInterface.flags().testFlag(QNetworkInterface::IsLoopBack)) {
        _gDebugPrint("Network confined to loopback: no multicast membership on %s\n",
                     networkInterface.name().toLocal8Bit().constData());
        return false;
    }
    if (group.protocol() != QAbstractSocket::IPv4Protocol) {
        return join ? socket.joinMulticastGroup(group, networkInterface)
                    : socket.leaveMulticastGroup(group, networkInterface);
    }
    quint32 interfaceAddress = 0;
    if (!firstIpv4Address(networkInterface, &interfaceAddress))
        return false;
    ip_mreq request{};
    request.imr_multiaddr.s_addr = htonl(group.toIPv4Address());
    request.imr_interface.s_addr = htonl(interfaceAddress);
    return setsockopt(int(socket.socketDescriptor()), IPPROTO_IP,
                      join ? IP_ADD_MEMBERSHIP : IP_DROP_MEMBERSHIP, &request, sizeof request) == 0;
}

} // namespace

bool joinMulticastGroup(QUdpSocket& socket, const QHostAddress& group,
                        const QNetworkInterface& networkInterface)
{
    return changeMembership(socket, group, networkInterface, true);
}

bool leaveMulticastGroup(QUdpSocket& socket, const QHostAddress& group,
                         const QNetworkInterface& networkInterface)
{
    return changeMembership(socket, group, networkInterface, false);
}
