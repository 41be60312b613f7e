// NetworkInterfaces: the process-wide table of the machine's IPv4 network interfaces (loop-back
// excluded), keyed by the system's interface index. Queries for one interface refresh its entry
// from the system first; indexes not in the table answer zeros. Addresses are IPv4 in host order
// (first octet in the most significant byte). One mutex guards the table, so the KiNET discovery
// worker may read entries while the user interface refreshes it. While the network scope
// confines the program to loopback the table lists nothing.
#pragma once

#include "protocols/ipv4.h"

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class NetworkInterfaces
{
public:
    using HardwareAddress = std::array<uint8_t, 6>;

    struct Entry
    {
        int32_t index = 0;
        QString name;
        QString description;
        uint32_t address = 0;
        uint32_t netmask = 0;
        uint32_t gateway = 0;
        HardwareAddress hardwareAddress{};
        bool upAndRunning = false;
    };

    // Lists the interfaces into the table; once initialised, only addNewOnly looks again, and
    // then adds interfaces that have appeared. False when the query socket cannot be made.
    static bool refresh(bool addNewOnly = false);
    static void clear();
    static std::vector<int32_t> indexes();
    static bool contains(int32_t index);

    static bool isUp(int32_t index);
    static uint32_t getInterfaceIpAddress(int32_t index);
    static uint32_t getInterfaceNetmask(int32_t index);
    static uint32_t getInterfaceGateway(int32_t index);
    static uint32_t broadcastAddress(int32_t index);
    static bool isOnSubnet(uint32_t address, int32_t index);
    // Ipv4::isValidGateway on the entry's address, netmask and gateway.
    static bool hasValidGateway(int32_t index);

    static HardwareAddress hardwareAddress(int32_t index);
    static std::vector<HardwareAddress> hardwareAddresses();
    static int32_t findByHardwareAddress(const HardwareAddress& address);

    // "[" address "] " name, then ", " and the description when there is one.
    static bool displayText(int32_t index, QString* text);
    static int32_t findByDisplayText(const QString& text);

    // Re-reads up, running, address and netmask of the entry from the system.
    static void updateEntry(Entry& entry);

    // For every broadcast-capable interface with an IPv6 link-local address, connects one
    // throw-away UDP socket to a random address of that link (nothing is sent) and closes it.
    // Answers the number of interfaces probed; none while the program is confined.
    static int probeIPv6LinkLocal();
};
