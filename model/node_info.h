// The record the node controller keeps of one node on the network: its state bits, firmware,
// identity, where it is reached, its reported status and what the remote site reports of it.
// Discovery and the session fill it; the controller hands out copies, and a key it does not
// know gives the default record. The network and device lists read it through the engine's node
// controller seam.
#pragma once

#include "model/display_settings.h"

#include <QFlags>
#include <QMetaType>
#include <QNetworkAddressEntry>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <array>
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace Cloud {

// How the remote site sees a node, derived from its record.
enum class DeviceStatusFlag : std::uint32_t {
    HasDeviceId = 0x1,
    RemoteOnline = 0x2,
    SiteConnection = 0x4,
    SiteConnected = 0x8,
};
Q_DECLARE_FLAGS(DeviceStatus, DeviceStatusFlag)

} // namespace Cloud

Q_DECLARE_OPERATORS_FOR_FLAGS(Cloud::DeviceStatus)
Q_DECLARE_METATYPE(Cloud::DeviceStatus)

// What the node reports of its state in its status message.
struct NodeStatus
{
    // Bit of the second status byte (STATUS byte 29): the node holds RDM UID overrides for the
    // project it runs. Not a bit of the status flags, whose low bits are settings that travel
    // back to the node with its configuration.
    static constexpr std::uint8_t holdsOverridesFlag = 0x10;

    // 0x1 DHCP, 0x2 watchdog, 0x8 clock from SNTP, 0x100000 a project is present.
    std::uint32_t statusFlags = 0;
    std::uint32_t secondStatusWord = 0;
    std::uint64_t firstStatusValue = 0;
    // The storage state: 0 normal, 1 media missing, 2 read-only, 3 corrupt.
    std::uint8_t firstStatusByte = 0;
    // State bits; `holdsOverridesFlag` among them.
    std::uint8_t secondStatusByte = 0;
    // Non-zero while the node runs a test pattern.
    std::uint8_t testPattern = 0;
    std::int16_t utcOffsetMinutes = 0;
    std::int64_t clockSeconds = 0;
    std::uint32_t gateway = 0;
    std::uint8_t logLevel = 2;
    std::uint32_t sntpWord = 0;
    std::uint32_t sntpServer = 0;
    std::uint32_t dnsServer1 = 0;
    std::uint32_t dnsServer2 = 0;
    std::uint32_t sntpInterval = 0;
    std::uint32_t guestRights = 0;
    // User name -> rights word; any entry means the node has security enabled.
    std::map<QString, std::uint32_t> userAccounts;
    std::uint64_t settingsWord = 0;
    // The project the node runs; null when it runs none.
    QUuid projectUuid;
    // The name of the project the node runs.
    QString projectText;
    // The third status word: the save revision in the data file header the upload carried.
    std::uint32_t projectRevision = 0;
    std::vector<std::pair<std::uint8_t, std::uint8_t>> attachedDevices;
    std::uint64_t secondStatusValue = 0;

private:
    auto fields() const
    {
        return std::tie(statusFlags, secondStatusWord, firstStatusValue, firstStatusByte,
                        secondStatusByte, testPattern, utcOffsetMinutes, clockSeconds, gateway,
                        logLevel, sntpWord, sntpServer, dnsServer1, dnsServer2, sntpInterval,
                        guestRights, userAccounts, settingsWord, projectUuid, projectText,
                        projectRevision, attachedDevices, secondStatusValue);
    }

public:
    // Every field, the accounts and attached devices included.
    bool operator==(const NodeStatus& other) const { return fields() == other.fields(); }
    bool operator!=(const NodeStatus& other) const { return !(*this == other); }
};

class NodeInfo
{
public:
    // The node's own remote-site connection state (`cloudState`) that counts as connected.
    static constexpr std::int32_t remoteReachableState = 3;

    // `flags` bits.
    static constexpr std::uint32_t WrongNetwork = 0x1;
    static constexpr std::uint32_t IncompatibleVersion = 0x2;
    static constexpr std::uint32_t Connecting = 0x4;
    static constexpr std::uint32_t Connected = 0x8;
    static constexpr std::uint32_t Uploading = 0x10;
    static constexpr std::uint32_t Downloading = 0x20;
    static constexpr std::uint32_t IdentifyPending = 0x40;
    static constexpr std::uint32_t DatagramOnly = 0x80;
    static constexpr std::uint32_t DirectNode = 0x100;
    static constexpr std::uint32_t Uninitialised = 0x200;

    // On the local network, or known through the remote site and reported online there or
    // connected to it itself. (`remoteState` is the site's permission word, not a state.)
    bool isOnline() const { return !reachAddress.ip().isNull() || isOnlineAtRemoteSite(); }
    bool isOnlineAtRemoteSite() const
    {
        return !remoteDeviceId.isEmpty() &&
               (remoteOnline != 0 || cloudState == remoteReachableState);
    }

    // Clears the uninitialised bit for true and sets it for false; answers whether it changed.
    bool setInitialised(bool initialised);

    // 0x1 a remote-site device id, 0x2 reported online there, 0x4 the node's own site
    // connection state is not 0, 0x8 in addition when that state is connected (3).
    Cloud::DeviceStatus remoteStatusBits() const;
    Cloud::DeviceStatus remoteSiteStatus() const { return remoteStatusBits(); }

    // Empties the remote-site texts, online flag, last report and state; keeps `cloudState`.
    void clearRemoteSite();

    // The node's web pages: http on the plain web port, else https on the secure one, else
    // empty. The host is the direct address of a direct node, else the node's own address. It
    // comes from the peer, so only a bare IPv4 address or host name is taken (no user info,
    // path or other scheme); anything else gives an empty URL.
    QUrl webUrl() const;
    QUrl webInterfaceUrl() const { return webUrl(); }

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
    // The node has sent its status since it was last reached locally; until then `status`
    // holds defaults (a clock at 1970), not what the node reports.
    bool statusReceived = false;
    NodeStatus status;
    // The remote site's origin of the node (its first remote-site text).
    QString remoteSiteName;
    // Non-null when the node is known through the remote site.
    QString remoteDeviceId;
    QString remoteSiteText;
    std::uint8_t remoteOnline = 0;
    std::int32_t cloudState = 0;
    std::int64_t remoteLastSeen = 0;
    std::int32_t remoteState = 0;
    // A touch station's display settings; all zero until the station reports them.
    DisplaySettings displaySettings;
    // The number of patch records a controller takes, as it reports it; 0 when not reported.
    std::uint32_t patchCapacity = 0;
    // The name the node reports about itself; empty when it reports none.
    QString nodeName;
    // The screen orientation a touch panel reports (Touch::Orientation: 0 landscape, 1 portrait,
    // 2 unspecified); other values read as unspecified.
    std::uint8_t screenOrientation = 2;
};
