// What one discovery beacon says of a node, as the node controller reads it from the beacon's
// items and hands it to the found operation; a direct node's INFO gives the same record.
#pragma once

#include <QHostAddress>
#include <QString>

#include <array>
#include <cstdint>

struct BeaconRecord
{
    std::uint8_t deviceType = 0;
    std::uint32_t patchCapacity = 0;
    std::uint8_t brand = 0;
    std::uint32_t revision = 1;
    std::uint32_t wheel = 0;
    // Major, minor, patch and the release byte.
    std::array<std::uint8_t, 4> version{};
    QHostAddress sender;
    QString ipv4Text;
    std::uint16_t port = 0;
    std::uint16_t subnetPrefixLength = 0;
    std::uint32_t gateway = 0;
    int interfaceIndex = -1;
    // 1 yes, 0 no, 2 not reported.
    int dhcp = 2;
    int webHttpPort = 80;
    int webHttpsPort = 443;
    bool initialised = true;
    std::uint32_t multicastKey = 0;
    // 128 when the beacon reports a test mode.
    std::uint8_t testMode = 0;
    // 1 yes, 0 no, 2 not reported.
    int watchdog = 2;
};
