// SocketAddress: an IPv4 endpoint, port and address in host order, as the socket layer, the KiNET
// client and controller discovery pass them. Network order appears only in the system socket
// address built from it or read into it.
#pragma once

#include <QString>

#include <netinet/in.h>

#include <cstdint>

class SocketAddress
{
public:
    // The port that leaves an endpoint's port as it is.
    static constexpr uint16_t keepPort = 0xFFFF;

    SocketAddress() = default;
    // Port 0xFFFF gives port 0 here, as the endpoint is new.
    SocketAddress(uint32_t address, uint16_t port);
    static SocketAddress fromSystem(const sockaddr_in& system);

    void clear();
    // Port 0xFFFF leaves the port unchanged.
    void set(uint32_t newAddress, uint16_t newPort = keepPort);
    void setPort(uint16_t newPort) { port = newPort; }
    void setAnyAddress() { address = 0; }
    void setBroadcast(uint16_t newPort);

    uint32_t networkAddress() const;
    uint16_t networkPort() const;
    // AF_INET with port and address in network order, the rest zero.
    sockaddr_in toSystem() const;

    bool isMulticast() const { return (address >> 28) == 0xE; }
    bool isBroadcast() const { return (address & 0xFF) == 0xFF; }
    bool isLoopback() const { return (address >> 24) == 127; }

    // "192.168.0.10", with ":6038" when withPort is set.
    QString toString(bool withPort) const;

    bool operator==(const SocketAddress& other) const
    {
        return port == other.port && address == other.address;
    }
    bool operator!=(const SocketAddress& other) const { return !(*this == other); }

    uint16_t port = 0;
    uint32_t address = 0;
};
