// One Ethernet source entry of the project: a kind number, an IPv4 address (most significant
// byte first) and a port.
#pragma once

#include <cstdint>

struct EthernetSource
{
    static constexpr std::uint32_t defaultAddress = 0xE0000001u; // 224.0.0.1

    std::int32_t type = 0;
    std::uint32_t address = defaultAddress;
    std::uint16_t port = 0;

    bool operator==(const EthernetSource& other) const
    {
        return type == other.type && address == other.address && port == other.port;
    }
    bool operator!=(const EthernetSource& other) const { return !(*this == other); }
};
