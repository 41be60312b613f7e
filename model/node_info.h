// The record the node controller keeps of one node on the network: its state bits, firmware,
// identity, where it is reached and what the remote site reports of it. A key the controller
// does not know gives the default record. The network and device lists read it through the
// engine's node controller seam.
#pragma once

#include <QNetworkAddressEntry>
#include <QString>

#include <array>
#include <cstdint>

class NodeInfo
{
public:
    // The remote state that counts as reachable through the remote site.
    static constexpr std::int32_t remoteReachableState = 3;

    // On the local network, or known through the remote site and reachable there.
    bool isOnline() const
    {
        if (!reachAddress.ip().isNull())
            return true;
        return !remoteDeviceId.isEmpty() &&
               (remoteOnline != 0 || remoteState == remoteReachableState);
    }

    std::uint32_t flags = 0;
    // Major, minor, patch and stage byte.
    std::array<std::uint8_t, 4> version{};
    std::uint8_t deviceType = 255;
    std::uint8_t variant = 0;
    std::int32_t revision = 0;
    QNetworkAddressEntry nodeAddress;
    // Empty while the node is not on a local network.
    QNetworkAddressEntry reachAddress;
    QString directAddress;
    std::uint16_t wheel = 0;
    std::uint16_t port = 0;
    std::uint16_t webHttpPort = 0;
    std::uint16_t webHttpsPort = 0;
    std::int32_t interfaceIndex = -1;
    std::int64_t lastSeen = 0;
    std::int64_t clockReceivedAt = 0;
    QString remoteSiteName;
    // Non-empty when the node is known through the remote site.
    QString remoteDeviceId;
    QString remoteSiteText;
    std::uint8_t remoteOnline = 0;
    std::int32_t cloudState = 0;
    std::int64_t remoteLastSeen = 0;
    std::int32_t remoteState = 0;
    // The screen orientation a touch panel reports (Touch::Orientation: 0 landscape, 1 portrait,
    // 2 unspecified); other values read as unspecified.
    std::uint8_t screenOrientation = 2;
};
