#include "protocols/socket_address.h"

#include "protocols/ipv4.h"

#include <arpa/inet.h>

SocketAddress::SocketAddress(uint32_t address, uint16_t port)
    : port(port == keepPort ? 0 : port), address(address)
{
}

SocketAddress SocketAddress::fromSystem(const sockaddr_in& system)
{
    SocketAddress endpoint;
    endpoint.port = ntohs(system.sin_port);
    endpoint.address = ntohl(system.sin_addr.s_addr);
    return endpoint;
}

void SocketAddress::clear()
{
    port = 0;
    address = 0;
}

void SocketAddress::set(uint32_t newAddress, uint16_t newPort)
{
    address = newAddress;
    if (newPort != keepPort)
        port = newPort;
}

void SocketAddress::setBroadcast(uint16_t newPort)
{
    address = 0xFFFFFFFFu;
    port = newPort;
}

uint32_t SocketAddress::networkAddress() const
{
    return htonl(address);
}

uint16_t SocketAddress::networkPort() const
{
    return htons(port);
}

sockaddr_in SocketAddress::toSystem() const
{
    sockaddr_in system{};
    system.sin_family = AF_INET;
    system.sin_port = networkPort();
    system.sin_addr.s_addr = networkAddress();
    return system;
}

QString SocketAddress::toString(bool withPort) const
{
    QString text = ipv4ToString(address);
    if (withPort)
        text += QLatin1Char(':') + QString::number(port);
    return text;
}
