#include "cloud/cloud_device_discovery.h"

#include "network/node_controller.h"

#include <QPointer>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <map>

namespace {

// The node table's entry for a remote-site device: the firmware word's four bytes low byte
// first, the channel capacity (a negative one reads as none) and the site part of the record.
void updateCloudNode(NodeController& nodes, const NodeKey& key, std::uint8_t brand,
                     const Cloud::DeviceDetails& details, std::int32_t ccmax,
                     const CloudNodeRecord& record)
{
    const std::uint32_t word = details.firmwareVersion;
    const std::array<std::uint8_t, 4> version{static_cast<std::uint8_t>(word & 0xFFu),
                                              static_cast<std::uint8_t>((word >> 8) & 0xFFu),
                                              static_cast<std::uint8_t>((word >> 16) & 0xFFu),
                                              static_cast<std::uint8_t>((word >> 24) & 0xFFu)};
    const std::uint32_t capacity = ccmax > 0 ? static_cast<std::uint32_t>(ccmax) : 0u;
    nodes.addRemoteSiteNode(key, brand, version, capacity,
                            RemoteSiteInfo{record.siteId, record.deviceId, record.name,
                                           static_cast<std::uint8_t>(record.online ? 1 : 0)});
}

// The node table keeps the flags as its remote state word.
void setCloudNodePermissions(NodeController& nodes, const NodeKey& key,
                             QFlags<Cloud::DevicePermission> flags)
{
    using Word = QFlags<Cloud::DevicePermission>::Int;
    nodes.setRemoteState(key, static_cast<std::int32_t>(static_cast<Word>(flags)));
}

} // namespace

const std::size_t CloudDeviceDiscovery::deviceLimit = NodeController::nodeLimit;

// What the steps of one poll share.
struct CloudDeviceDiscovery::Poll
{
    // The site the poll was made for: a reply that arrives after the site changed is dropped.
    QString siteId;
    std::vector<QString> deviceIds;
    std::map<QString, NodeKey> keysById;
    // Details replies still outstanding.
    std::atomic<std::uint32_t> remaining{0};
};

CloudDeviceDiscovery::CloudDeviceDiscovery(CloudConnection* connection,
                                           NodeController* nodeController, QObject* parent)
    : QObject(parent), m_connection(connection), m_nodeController(nodeController)
{
    m_timer.setInterval(pollMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &CloudDeviceDiscovery::poll);
    connect(m_connection, &CloudConnection::connectedToSiteChanged, this,
            &CloudDeviceDiscovery::onConnectedToSiteChanged);
    onConnectedToSiteChanged(!m_connection->userId().isEmpty() &&
                             !m_connection->siteId().isEmpty());
    connect(m_nodeController, &NodeController::requestCloudPoll, this,
            &CloudDeviceDiscovery::onRequestCloudPoll);
}

CloudDeviceDiscovery::~CloudDeviceDiscovery()
{
    stop();
}

void CloudDeviceDiscovery::poll()
{
    if (m_pendingDevices)
        m_pendingDevices->callback = nullptr;
    m_pendingDevices = m_connection->queryCloudDevices();
    m_pendingDevices->callback = [this](const std::vector<Cloud::Device>& devices,
                                        const QString& message) {
        parseCloudDevices(devices, message);
    };
}

void CloudDeviceDiscovery::onConnectedToSiteChanged(bool connected)
{
    if (!connected) {
        stop();
        return;
    }
    const QString previous = m_siteId;
    m_siteId = m_connection->siteId();
    if (m_timer.isActive()) {
        // The nodes of a site no longer chosen go at once rather than ageing out.
        if (!previous.isEmpty() && previous != m_siteId)
            m_nodeController->removeRemoteSiteNodes(previous);
        m_nodeController->removeRemoteSiteNodes(m_siteId);
    } else {
        m_timer.start();
    }
    poll();
}

void CloudDeviceDiscovery::onRequestCloudPoll()
{
    if (!m_connection->userId().isEmpty() && !m_connection->siteId().isEmpty())
        poll();
}

void CloudDeviceDiscovery::parseCloudDevices(const std::vector<Cloud::Device>& devices,
                                             const QString&)
{
    if (m_siteId.isEmpty())
        return;
    auto poll = std::make_shared<Poll>();
    poll->siteId = m_siteId;
    poll->deviceIds.reserve(std::min(devices.size(), deviceLimit));
    // Every details request goes out before any reply can be handled, so the countdown is
    // complete before it is first decremented.
    for (const Cloud::Device& device : devices) {
        if (device.key.deviceType == 0 || device.key.serial.isEmpty())
            continue;
        if (poll->deviceIds.size() >= deviceLimit)
            break;
        poll->keysById[device.id] = device.key;
        poll->deviceIds.push_back(device.id);
        ++poll->remaining;
        m_connection->getDeviceDetails(device.id)->setCallback(
            this,
            [this, poll, device](const Cloud::DeviceDetails& details, const QString& message) {
                onDetails(poll, device, details, message);
            });
    }
}

void CloudDeviceDiscovery::onDetails(const std::shared_ptr<Poll>& poll, const Cloud::Device& device,
                                     const Cloud::DeviceDetails& details, const QString& message)
{
    // A failed reply never counts down: that poll hands on no permissions.
    if (!message.isEmpty() || poll->siteId != m_siteId)
        return;
    const QPointer<CloudDeviceDiscovery> alive(this);
    updateCloudNode(*m_nodeController, device.key, device.brand, details,
                    details.dmxChannelCountMax,
                    CloudNodeRecord{poll->siteId, device.id, device.name, device.online});
    if (!alive || --poll->remaining != 0)
        return;
    releasePermissions();
    m_pendingPermissions = m_connection->getDevicePermissions(poll->deviceIds);
    m_pendingPermissions->callback = [this, poll](const CloudConnection::PermissionMap& flags,
                                                  const QString& text) {
        onPermissions(poll, flags, text);
    };
}

void CloudDeviceDiscovery::onPermissions(const std::shared_ptr<Poll>& poll,
                                         const CloudConnection::PermissionMap& permissions,
                                         const QString& message)
{
    if (!message.isEmpty() || poll->siteId != m_siteId)
        return;
    NodeController* nodes = m_nodeController;
    const QPointer<CloudDeviceDiscovery> alive(this);
    for (const auto& entry : permissions) {
        const auto key = poll->keysById.find(entry.first);
        if (key != poll->keysById.end())
            setCloudNodePermissions(*nodes, key->second, entry.second);
        if (!alive)
            return;
    }
}

void CloudDeviceDiscovery::releasePermissions()
{
    // The connection's own steps still hold the promise until its requests end: it must not call
    // back once released.
    if (m_pendingPermissions)
        m_pendingPermissions->callback = nullptr;
    m_pendingPermissions.reset();
}

void CloudDeviceDiscovery::stop()
{
    if (m_timer.isActive()) {
        m_nodeController->removeRemoteSiteNodes(m_siteId);
        m_timer.stop();
    }
    m_siteId.clear();
    if (m_pendingDevices)
        m_pendingDevices->callback = nullptr;
    m_pendingDevices.reset();
    releasePermissions();
}
