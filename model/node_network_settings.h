// A node's network settings as the node watcher derives them from the node's status and as the
// node editor and the node requests send them. A plain value record; the default (also the
// value while no node is watched) is all zero except log level 2 and web ports 80 and 443.
#pragma once

#include <cstdint>

struct NodeNetworkSettings
{
    bool operator==(const NodeNetworkSettings& other) const
    {
        return flags == other.flags && address == other.address && netmask == other.netmask &&
               gateway == other.gateway && logLevel == other.logLevel &&
               networkValue == other.networkValue && sntpServer == other.sntpServer &&
               sntpInterval == other.sntpInterval && webHttpPort == other.webHttpPort &&
               webHttpsPort == other.webHttpsPort && dnsServer1 == other.dnsServer1 &&
               dnsServer2 == other.dnsServer2 && statusWord == other.statusWord;
    }
    bool operator!=(const NodeNetworkSettings& other) const { return !(*this == other); }

    // Bit 0 DHCP, bit 1 hardware watchdog, bit 3 clock from SNTP; bits 2, 4 and 16 carried from
    // the status flags; bit 18 (0x40000) set by every refresh of the node watcher.
    std::uint32_t flags = 0;
    // IPv4 addresses in host order.
    std::uint32_t address = 0;
    std::uint32_t netmask = 0;
    std::uint32_t gateway = 0;
    std::uint8_t logLevel = 2;
    // The status record's network value, carried together with the SNTP server.
    std::uint32_t networkValue = 0;
    std::uint32_t sntpServer = 0;
    std::uint32_t sntpInterval = 0;
    std::uint16_t webHttpPort = 80;
    std::uint16_t webHttpsPort = 443;
    std::uint32_t dnsServer1 = 0;
    std::uint32_t dnsServer2 = 0;
    // The status record's fourth status word.
    std::uint64_t statusWord = 0;
};
