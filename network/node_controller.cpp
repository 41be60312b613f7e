#include "network/node_controller.h"

#include "network/discovery_controller.h"
#include "network/message/device_payloads.h"
#include "network/message/output_payloads.h"
#include "network/message/session_payloads.h"
#include "network/message/status_payloads.h"
#include "network/message/transfer_payloads.h"
#include "network/node_entry.h"
#include "network/node_protocol_port.h"
#include "network/node_reach.h"
#include "project/firmware_versions.h"
#include "protocols/device_types.h"
#include "protocols/multicast_groups.h"
#include "protocols/network_scope.h"
#include "zelkor_core/clocks.h"
#include "zelkor_core/logging.h"
#include "zelkor_core/software_version.h"

#include <QDebug>
#include <QNetworkInterface>
#include <QTimerEvent>
#include <QUdpSocket>

using NodeReach::isControllerType;
using NodeReach::isReachable;
using NodeReach::isRemoteDeviceType;
using NodeReach::mayConnect;
using NodeReach::typeName;

namespace {

constexpr unsigned controllerLogCategory = NodeReach::logCategory;
constexpr unsigned controllerLogLevel = NodeReach::logLevel;

constexpr int defaultSocketKey = -1;
constexpr int nodeMulticastTtl = 16;
constexpr std::int64_t directRetryStep = 60000;
constexpr int directRetryCap = 5;
constexpr std::int64_t delayedRetryMilliseconds = 300000;

bool isTouchStation(std::uint8_t type)
{
    return type >= 111 && type <= 113;
}

// The keys come as QStringLiteral: no text is made for a lookup.
std::uint32_t decimal(const NetMessage::Beacon& beacon, const QString& key, std::uint32_t fallback)
{
    const auto found = beacon.find(key);
    if (found == beacon.end())
        return fallback;
    bool ok = false;
    const std::uint32_t value = found->second.toUInt(&ok);
    return ok ? value : fallback;
}

// 1 for exactly "yes", 0 for another value, 2 when absent.
int yesNo(const NetMessage::Beacon& beacon, const QString& key)
{
    const auto found = beacon.find(key);
    if (found == beacon.end())
        return 2;
    return found->second == QLatin1String("yes") ? 1 : 0;
}

std::uint32_t gatewayOf(const NetMessage::Beacon& beacon)
{
    const auto found = beacon.find(QStringLiteral("gwv4"));
    if (found == beacon.end())
        return 0;
    if (!found->second.contains(QLatin1Char('.')))
        return found->second.toUInt();
    return QHostAddress(found->second).toIPv4Address();
}

// A session socket names an IPv4 peer in its IPv6 form (::ffff:a.b.c.d); the record keeps the
// IPv4 address itself, as for a node found by its beacon, so that its prefix, its subnet and the
// address shown are those of IPv4.
QHostAddress plainIPv4(const QHostAddress& address)
{
    bool isIPv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIPv4);
    return isIPv4 ? QHostAddress(ipv4) : address;
}

void setBit(std::uint32_t& word, std::uint32_t bit, bool on)
{
    word = on ? (word | bit) : (word & ~bit);
}

} // namespace

bool NodeController::storeVersion(NodeInfo& record, std::uint8_t type,
                                  const std::array<std::uint8_t, 4>& version)
{
    if (record.version == version)
        return false;
    record.version = version;
    setBit(record.flags, NodeInfo::IncompatibleVersion, !isCompatibleVersion(type, version));
    return true;
}

bool NodeController::storeInitialised(NodeInfo& record, bool initialised)
{
    if (initialised != bool(record.flags & NodeInfo::Uninitialised))
        return false;
    setBit(record.flags, NodeInfo::Uninitialised, !initialised);
    return true;
}

std::unique_lock<std::mutex> NodeController::enterLock()
{
    // Held to the end of entering: slots of nodeFound run with it and must not enter nodes.
    std::unique_lock<std::mutex> lock(m_tableMutex, std::try_to_lock);
    Q_ASSERT_X(lock.owns_lock(), "NodeController", "a nodeFound slot entered a node");
    return lock;
}

NodeController::NodeController(QObject* parent, Clock clock,
                               NetworkInterfaceMonitor::InterfaceSource interfaces)
    : QObject(parent), m_clock(clock ? std::move(clock) : Clock(millisecondsSinceBoot)),
      m_monitor(std::move(interfaces)), m_discovery(new DiscoveryController(this))
{
}

NodeController::~NodeController()
{
    stop();
}

void NodeController::start()
{
    auto* socket = new QUdpSocket(this);
    if (!bindNodePort(*socket, nodeGroupAddress()))
        qDebug() << "failed to bind pUdpSocket";
    connect(socket, &QUdpSocket::readyRead, this, &NodeController::onUdpReadyRead);
    m_sockets[defaultSocketKey] = socket;
    m_monitor.setCallback([this](NetworkInterfaceMonitor::InterfaceState state, int index,
                                 const QHostAddress& address, int prefixLength) {
        return onInterfaceStateChanged(state, index, address, prefixLength);
    });
    m_discovery->setBeaconCallback(
        [this](const NetMessage::Beacon& beacon, const QHostAddress& sender, std::uint16_t port,
               int index) { onDiscoveryBeacon(beacon, sender, port, index); });
    if (m_tickTimer == 0)
        m_tickTimer = startTimer(tickMilliseconds, Qt::CoarseTimer);
}

void NodeController::stop()
{
    if (!m_identify.isEmpty()) {
        // Switched off when connected; a beacon still waiting for its connection is dropped.
        if (NodeEntry* lit = entry(m_identify))
            lit->setIdentify(false);
        m_identify = NodeKey();
    }
    forgetAll();
    m_discovery->stop();
    m_monitor.clear();
    for (auto& [index, socket] : m_sockets)
        delete socket;
    m_sockets.clear();
    if (m_tickTimer != 0) {
        killTimer(m_tickTimer);
        m_tickTimer = 0;
    }
}

void NodeController::tick()
{
    if (m_droppedForRoom == 0)
        m_fullTableLogged = false;
    m_droppedForRoom = 0;
    m_interfaceAddresses.clear();
    m_monitor.poll();
    m_discovery->sendRequest();
    checkLostNodes();
    walkDirectNodes();
}

void NodeController::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_tickTimer) {
        QObject::timerEvent(event);
        return;
    }
    tick();
    event->accept();
}

bool NodeController::onInterfaceStateChanged(int state, int interfaceIndex,
                                             const QHostAddress& address, int)
{
    m_interfaceAddresses.clear();
    if (state == 1 || state == 2) {
        const auto found = m_sockets.find(interfaceIndex);
        if (found != m_sockets.end()) {
            delete found->second;
            m_sockets.erase(found);
            m_discovery->removeInterface(interfaceIndex);
        }
        return true;
    }
    auto* socket = new QUdpSocket(this);
    connect(socket, &QUdpSocket::readyRead, this, &NodeController::onUdpReadyRead);
    if (!bindNodePort(*socket, address)) {
        qDebug() << "failed to bind pUdpSocket to" << address.toString();
        delete socket;
        return false;
    }
    QUdpSocket*& group = m_sockets[defaultSocketKey];
    if (!group) {
        group = new QUdpSocket(this);
        connect(group, &QUdpSocket::readyRead, this, &NodeController::onUdpReadyRead);
    }
    joinMulticastGroup(*group, nodeGroupAddress(),
                       QNetworkInterface::interfaceFromIndex(interfaceIndex));
    socket->setSocketOption(QAbstractSocket::MulticastLoopbackOption, 0);
    socket->setSocketOption(QAbstractSocket::MulticastTtlOption, nodeMulticastTtl);
    QUdpSocket*& slot = m_sockets[interfaceIndex];
    delete slot;
    slot = socket;
    m_discovery->addInterface(interfaceIndex, address);
    return true;
}

void NodeController::onDiscoveryBeacon(const NetMessage::Beacon& beacon, const QHostAddress& sender,
                                       std::uint16_t, int interfaceIndex)
{
    for (const QString& required :
         {QStringLiteral("type"), QStringLiteral("port"), QStringLiteral("serial"),
          QStringLiteral("version"), QStringLiteral("subnet")}) {
        if (beacon.count(required) == 0)
            return;
    }
    BeaconRecord record;
    record.deviceType = DeviceTypes::parseTypeCode(beacon.at(QStringLiteral("type")));
    const SoftwareVersion version = SoftwareVersion::parse(beacon.at(QStringLiteral("version")));
    record.version = {version.major, version.minor, version.patch, version.release};
    record.sender = sender;
    record.port = std::uint16_t(beacon.at(QStringLiteral("port")).toUInt());
    record.subnetPrefixLength = std::uint16_t(beacon.at(QStringLiteral("subnet")).toUInt());
    record.interfaceIndex = interfaceIndex;
    if (const auto ipv4 = beacon.find(QStringLiteral("ipv4")); ipv4 != beacon.end())
        record.ipv4Text = ipv4->second;
    record.gateway = gatewayOf(beacon);
    record.revision = decimal(beacon, QStringLiteral("revision"), 1);
    record.dhcp = yesNo(beacon, QStringLiteral("dhcp"));
    if (isControllerType(record.deviceType)) {
        record.patchCapacity = decimal(beacon, QStringLiteral("patchCapacity"), 0);
        if (const auto variant = beacon.find(QStringLiteral("variant")); variant != beacon.end())
            record.brand = DeviceTypes::parseBrandName(variant->second);
        if (const auto web = beacon.find(QStringLiteral("web")); web != beacon.end()) {
            const QStringList parts = web->second.split(QLatin1Char('/'));
            bool ok = false;
            if (parts.size() == 2) {
                const int http = parts[0].toInt(&ok);
                if (ok)
                    record.webHttpPort = http;
                const int https = parts[1].toInt(&ok);
                if (ok)
                    record.webHttpsPort = https;
            }
        }
        record.initialised = yesNo(beacon, QStringLiteral("uninitialised")) != 1;
        record.multicastKey = decimal(beacon, QStringLiteral("multicastKey"), 0);
    } else if (isRemoteDeviceType(record.deviceType)) {
        record.wheel = decimal(beacon, QStringLiteral("wheel"), 0);
        record.testMode = beacon.count(QStringLiteral("test_mode")) ? 128 : 0;
        record.watchdog = yesNo(beacon, QStringLiteral("watchdog"));
        record.webHttpPort = record.webHttpsPort = 0;
    } else {
        return;
    }
    const QString& serial = beacon.at(QStringLiteral("serial"));
    if (serial.isEmpty() || serial.toUtf8().size() > serialBytes)
        return;
    foundNode(NodeKey(record.deviceType, serial), record);
}

bool NodeController::isCompatibleVersion(std::uint8_t type,
                                         const std::array<std::uint8_t, 4>& version)
{
    if (isControllerType(type)) {
        const SoftwareVersion& match = matchingControllerFirmwareVersion;
        return version ==
               std::array<std::uint8_t, 4>{match.major, match.minor, match.patch, match.release};
    }
    if (isRemoteDeviceType(type))
        return isCurrentFirmwareVersion(
            type, SoftwareVersion(version[0], version[1], version[2], version[3]));
    return false;
}

bool NodeController::isOnWrongNetwork(const QHostAddress& nodeAddress, int prefixLength,
                                      int interfaceIndex)
{
    return isOnWrongNetwork(nodeAddress, prefixLength,
                            QNetworkInterface::interfaceFromIndex(interfaceIndex).addressEntries());
}

bool NodeController::isOnWrongNetwork(const QHostAddress& nodeAddress, int prefixLength,
                                      const QList<QNetworkAddressEntry>& interfaceAddresses)
{
    for (const QNetworkAddressEntry& entry : interfaceAddresses) {
        if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        if (nodeAddress.isInSubnet(entry.ip(), entry.prefixLength()) &&
            entry.ip().isInSubnet(nodeAddress, prefixLength))
            return false;
    }
    return true;
}

bool NodeController::onWrongNetwork(const QHostAddress& nodeAddress, int prefixLength,
                                    int interfaceIndex)
{
    auto found = m_interfaceAddresses.find(interfaceIndex);
    if (found == m_interfaceAddresses.end()) {
        // Every system query lists all interfaces; the answer serves the rest of this pass of
        // the event loop, so a burst of beacons costs one query.
        if (m_interfaceAddresses.empty())
            QMetaObject::invokeMethod(
                this, [this] { m_interfaceAddresses.clear(); }, Qt::QueuedConnection);
        found = m_interfaceAddresses
                    .emplace(interfaceIndex,
                             QNetworkInterface::interfaceFromIndex(interfaceIndex).addressEntries())
                    .first;
    }
    return isOnWrongNetwork(nodeAddress, prefixLength, found->second);
}

NodeEntry* NodeController::createEntry(const NodeKey&, bool controllerKind)
{
    auto* node = new NodeEntry(this, controllerKind);
    node->setMessageHandler([this](const NetMessage::Message& message, NodeEntry& from) {
        dispatchNodeMessage(message, from);
    });
    connect(node, &NodeEntry::sessionReady, this, [this, node] {
        const NodeKey key = keyOf(node);
        if (key.isEmpty())
            return;
        emit nodeConnected(key);
        // A session opened again logs in with what the user last logged in with; a direct node
        // does so once its INFO reply has named it again.
        if (isControllerType(key.deviceType) && !(node->record.flags & NodeInfo::DirectNode) &&
            entry(key) == node)
            retryRememberedLogin(key, *node);
    });
    connect(node, &NodeEntry::uploadProgress, this, [this, node](int progress, int total) {
        emit nodeUploadProgress(keyOf(node), progress, total);
    });
    connect(node, &NodeEntry::uploadResult, this, [this, node](int result, bool firmware) {
        const NodeKey key = keyOf(node);
        emit nodeUploadResult(key, result);
        if (firmware && result == NodeEntry::Success && !key.isEmpty()) {
            // The node restarts with its new firmware.
            removeNode(key);
            gDebugLog(controllerLogCategory, controllerLogLevel, "%s %s lost (firmware reload)",
                      typeName(key).constData(), key.serial.toUtf8().constData());
            emit nodeLost(key);
        }
    });
    connect(node, &NodeEntry::downloadProgress, this, [this, node](qint64 received, int total) {
        emit nodeDownloadProgress(keyOf(node), int(received), total);
    });
    connect(node, &NodeEntry::downloadResult, this,
            [this, node](int result) { emit nodeDownloadResult(keyOf(node), result); });
    return node;
}

NodeEntry* NodeController::insertEntry(const NodeKey& key)
{
    NodeEntry* node = createEntry(key, isControllerType(key.deviceType));
    m_table.insert(TableRow{key, node});
    return node;
}

void NodeController::initialiseNodeInfo(NodeEntry& node, const BeaconRecord& beacon)
{
    NodeInfo& record = node.record;
    record.deviceType = beacon.deviceType;
    record.revision = std::int32_t(beacon.revision);
    record.version = beacon.version;
    record.variant = beacon.brand;
    record.status.secondStatusWord = beacon.patchCapacity;
    record.patchCapacity = beacon.patchCapacity;
    record.reachAddress.setIp(beacon.sender);
    record.reachAddress.setPrefixLength(beacon.subnetPrefixLength);
    record.status.gateway = beacon.gateway;
    record.nodeAddress = record.reachAddress;
    if (!beacon.ipv4Text.isEmpty())
        record.nodeAddress.setIp(QHostAddress(beacon.ipv4Text));
    if (beacon.dhcp == 1)
        record.status.statusFlags |= 0x1;
    record.wheel = std::uint16_t(beacon.wheel);
    record.port = beacon.port;
    record.interfaceIndex = beacon.interfaceIndex;
    record.webHttpPort = std::uint16_t(beacon.webHttpPort);
    record.webHttpsPort = std::uint16_t(beacon.webHttpsPort);
    record.lastSeen = m_clock();
    if (!(record.flags & NodeInfo::DirectNode) &&
        onWrongNetwork(beacon.sender, beacon.subnetPrefixLength, beacon.interfaceIndex))
        record.flags |= NodeInfo::WrongNetwork;
    if (isControllerType(beacon.deviceType)) {
        setBit(record.flags, NodeInfo::IncompatibleVersion,
               !isCompatibleVersion(beacon.deviceType, beacon.version));
        setBit(record.flags, NodeInfo::Uninitialised, !beacon.initialised);
        gDebugLog(controllerLogCategory, controllerLogLevel,
                  "Node initialise [%p]: %x -> %x, groups %x", static_cast<void*>(&node),
                  node.multicastKey, beacon.multicastKey, node.groups);
        node.multicastKey = beacon.multicastKey;
    } else {
        record.flags |= NodeInfo::DatagramOnly;
        setBit(record.flags, NodeInfo::IncompatibleVersion,
               !isCompatibleVersion(beacon.deviceType, beacon.version));
        record.status.testPattern = beacon.testMode;
        if (beacon.watchdog == 1)
            record.status.statusFlags |= 0x2;
    }
}

void NodeController::connectEntry(NodeEntry& node, const QHostAddress& address, std::uint16_t port)
{
    node.connectTo(address.toString(), port);
}

void NodeController::foundNode(const NodeKey& key, const BeaconRecord& beacon)
{
    const auto found = m_table.get<ByKey>().find(key);
    if (found != m_table.get<ByKey>().end()) {
        updateNode(key, *found->entry, beacon);
        return;
    }
    if (!makeRoomFor(beacon.interfaceIndex))
        return;
    const auto lock = enterLock();
    if (!lock.owns_lock())
        return;
    NodeEntry* node = insertEntry(key);
    initialiseNodeInfo(*node, beacon);
    gDebugLog(controllerLogCategory, controllerLogLevel, "%s %s found [%p]",
              typeName(key).constData(), key.serial.toUtf8().constData(), static_cast<void*>(node));
    emit nodeFound(key);
    if (!mayConnect(node->record))
        return;
    if (isControllerType(key.deviceType)) {
        connectEntry(*node, beacon.sender, beacon.port);
    } else if (isTouchStation(key.deviceType)) {
        NetMessage::Buffer buffer;
        sendDatagram(node->record, buffer, NetMessage::buildDisplaySettingsRequest(buffer));
    }
}

void NodeController::updateNode(const NodeKey& key, NodeEntry& node, const BeaconRecord& beacon)
{
    NodeInfo& record = node.record;
    if (record.flags & NodeInfo::DirectNode)
        return;
    if (!record.reachAddress.ip().isNull() && record.interfaceIndex != beacon.interfaceIndex &&
        !(record.flags & NodeInfo::WrongNetwork))
        return;
    bool changed = false;
    bool moved = false;
    changed = storeVersion(record, key.deviceType, beacon.version);
    changed = storeInitialised(record, beacon.initialised) || changed;
    if (beacon.multicastKey != node.multicastKey) {
        gDebugLog(controllerLogCategory, controllerLogLevel,
                  "%s %s multicast key changed (reset?) %x -> %x, mask 0",
                  typeName(key).constData(), key.serial.toUtf8().constData(), node.multicastKey,
                  beacon.multicastKey);
        node.multicastKey = beacon.multicastKey;
        if (beacon.multicastKey != 0) {
            node.groups = 0;
            emit nodeUnauthenticated(key);
        } else {
            emit nodeAuthenticated(key);
        }
    }
    QNetworkAddressEntry seen;
    seen.setIp(beacon.sender);
    seen.setPrefixLength(beacon.subnetPrefixLength);
    const auto moveTo = [&](int interfaceIndex) {
        const bool wrong = onWrongNetwork(beacon.sender, beacon.subnetPrefixLength, interfaceIndex);
        setBit(record.flags, NodeInfo::WrongNetwork, wrong);
        if (wrong) {
            record.status = NodeStatus();
            record.statusReceived = false;
            if (beacon.gateway != 0)
                record.status.gateway = beacon.gateway;
        }
        node.disconnectNode();
        moved = changed = true;
    };
    if (seen == record.reachAddress && record.port == beacon.port) {
        if (!beacon.ipv4Text.isEmpty()) {
            seen.setIp(QHostAddress(beacon.ipv4Text));
            if (!(seen == record.nodeAddress)) {
                record.nodeAddress = seen;
                changed = true;
            }
        }
    } else {
        moveTo(beacon.interfaceIndex);
        record.reachAddress = seen;
        record.nodeAddress = seen;
        record.port = beacon.port;
        if (!beacon.ipv4Text.isEmpty())
            record.nodeAddress.setIp(QHostAddress(beacon.ipv4Text));
    }
    if (beacon.dhcp != 2 && (beacon.dhcp == 1) != bool(record.status.statusFlags & 0x1)) {
        setBit(record.status.statusFlags, 0x1, beacon.dhcp == 1);
        changed = true;
    }
    if (record.wheel != std::uint16_t(beacon.wheel)) {
        record.wheel = std::uint16_t(beacon.wheel);
        changed = true;
    }
    if (record.interfaceIndex != beacon.interfaceIndex) {
        moveTo(beacon.interfaceIndex);
        record.interfaceIndex = beacon.interfaceIndex;
    }
    record.webHttpPort = std::uint16_t(beacon.webHttpPort);
    record.webHttpsPort = std::uint16_t(beacon.webHttpsPort);
    record.lastSeen = m_clock();
    if (isControllerType(key.deviceType) && mayConnect(record) && !moved) {
        if (record.flags & NodeInfo::Connected) {
            NetMessage::Buffer buffer;
            node.send(buffer, NetMessage::buildStatusRequest(buffer));
        } else {
            connectEntry(node, beacon.sender, beacon.port);
        }
    }
    if (record.status.testPattern != beacon.testMode) {
        record.status.testPattern = beacon.testMode;
        changed = true;
    }
    if (beacon.watchdog != 2 && (beacon.watchdog == 1) != bool(record.status.statusFlags & 0x2)) {
        setBit(record.status.statusFlags, 0x2, beacon.watchdog == 1);
        changed = true;
    }
    if (changed)
        emit nodeConfigChanged(key);
}

void NodeController::checkLostNodes()
{
    const std::int64_t now = m_clock();
    // Filled only when a node is lost, so that a quiet tick allocates nothing.
    std::vector<NodeKey> lost;
    for (const TableRow& row : m_table.get<ByKey>()) {
        NodeInfo& record = row.entry->record;
        // The cheap tests first: the address is a copy.
        const bool local = now - record.lastSeen <= lostMilliseconds ||
                           (record.flags & (NodeInfo::Uploading | NodeInfo::Downloading)) ||
                           record.reachAddress.ip().isNull();
        const bool remote =
            !record.remoteDeviceId.isEmpty() && now - record.remoteLastSeen <= remoteMilliseconds;
        if (local) {
            if (!record.remoteDeviceId.isEmpty() &&
                now - record.remoteLastSeen > remoteMilliseconds) {
                record.clearRemoteSite();
                emit nodeConfigChanged(row.key);
            }
        } else if (!remote) {
            lost.push_back(row.key);
        } else {
            loseLocalSide(record);
            emit nodeConfigChanged(row.key);
        }
    }
    for (const NodeKey& key : lost) {
        gDebugLog(controllerLogCategory, controllerLogLevel, "%s %s lost",
                  typeName(key).constData(), key.serial.toUtf8().constData());
        removeNode(key);
        emit nodeLost(key);
    }
}

void NodeController::loseLocalSide(NodeInfo& record)
{
    record.flags &= NodeInfo::IncompatibleVersion;
    record.reachAddress = QNetworkAddressEntry();
    record.nodeAddress = QNetworkAddressEntry();
    record.directAddress.clear();
    record.wheel = 0;
    record.port = 0;
    record.webHttpPort = record.webHttpsPort = 0;
    record.clockReceivedAt = 0;
    record.statusReceived = false;
    record.interfaceIndex = -1;
}

bool NodeController::isHeld(const NodeKey& key, const NodeEntry& node) const
{
    constexpr std::uint32_t heldFlags =
        NodeInfo::DirectNode | NodeInfo::Connected | NodeInfo::Uploading | NodeInfo::Downloading;
    return node.hasBeenReady() || (node.record.flags & heldFlags) ||
           !node.record.remoteDeviceId.isEmpty() || key == m_selected || key == m_identify ||
           m_remembered.count(key) || m_marked.count(key);
}

bool NodeController::makeRoomFor(int interfaceIndex)
{
    const auto& byKey = m_table.get<ByKey>();
    std::size_t onInterface = 0;
    for (const TableRow& row : byKey)
        if (row.entry->record.interfaceIndex == interfaceIndex)
            ++onInterface;
    const bool interfaceFull = onInterface >= nodesPerInterface;
    if (!interfaceFull && byKey.size() < nodeLimit)
        return true;
    // Only a node that missed the last discovery round gives way, so that a flood of new
    // nodes cannot push out one another.
    const std::int64_t stale = m_clock() - tickMilliseconds;
    const TableRow* oldest = nullptr;
    for (const TableRow& row : byKey) {
        const NodeInfo& record = row.entry->record;
        if ((interfaceFull && record.interfaceIndex != interfaceIndex) ||
            record.lastSeen >= stale || isHeld(row.key, *row.entry))
            continue;
        if (!oldest || record.lastSeen < oldest->entry->record.lastSeen)
            oldest = &row;
    }
    reportFullTable(interfaceIndex);
    if (!oldest)
        return false;
    const NodeKey key = oldest->key;
    removeNode(key);
    emit nodeLost(key);
    return true;
}

void NodeController::reportFullTable(int interfaceIndex)
{
    ++m_droppedForRoom;
    if (m_fullTableLogged)
        return;
    m_fullTableLogged = true;
    gDebugLog(controllerLogCategory, controllerLogLevel,
              "node table full (%u nodes, at most %u per interface, %u in all): dropping the "
              "oldest unused nodes of interface %d",
              unsigned(m_table.size()), unsigned(nodesPerInterface), unsigned(nodeLimit),
              interfaceIndex);
}

void NodeController::removeNode(const NodeKey& key)
{
    auto& byKey = m_table.get<ByKey>();
    const auto found = byKey.find(key);
    if (found == byKey.end())
        return;
    NodeEntry* node = found->entry;
    endWaitOn(node);
    node->disconnectNode();
    node->deleteLater();
    releaseKey(key);
}

void NodeController::endWaitOn(const NodeEntry* node)
{
    if (node == m_waitNode) {
        // The request waiting on the node ends without its reply.
        m_expectedReply = 0;
        endWait();
    }
}

void NodeController::releaseKey(const NodeKey& key)
{
    auto& byKey = m_table.get<ByKey>();
    const auto found = byKey.find(key);
    if (found == byKey.end())
        return;
    {
        std::unique_lock<std::mutex> lock(m_tableMutex, std::try_to_lock);
        Q_ASSERT_X(lock.owns_lock(), "NodeController::removeNode",
                   "a nodeFound slot removed a node");
        byKey.erase(found);
    }
    m_marked.erase(key);
    if (key == m_identify)
        m_identify = NodeKey();
    if (key == m_selected) {
        m_selected = NodeKey();
        emit nodeSelectionChanged(m_selected);
    }
}

NodeEntry* NodeController::entry(const NodeKey& key) const
{
    const auto found = m_table.get<ByKey>().find(key);
    return found == m_table.get<ByKey>().end() ? nullptr : found->entry;
}

NodeKey NodeController::keyOf(const NodeEntry* node) const
{
    const auto& byEntry = m_table.get<ByEntry>();
    const auto found = byEntry.find(const_cast<NodeEntry*>(node));
    return found == byEntry.end() ? NodeKey() : found->key;
}

NodeInfo NodeController::getNodeInfo(const NodeKey& key) const
{
    const NodeEntry* node = entry(key);
    return node ? node->record : NodeInfo();
}

bool NodeController::hasNode(const NodeKey& key) const
{
    return entry(key) != nullptr;
}

std::vector<std::pair<QString, NodeInfo>> NodeController::findNodesByType(std::uint8_t type,
                                                                          std::uint8_t wheel) const
{
    std::vector<std::pair<QString, NodeInfo>> nodes;
    for (const TableRow& row : m_table.get<ByKey>()) {
        if (row.key.deviceType == type && row.entry->record.wheel == wheel)
            nodes.emplace_back(row.key.serial, row.entry->record);
    }
    return nodes;
}

bool NodeController::isConnected(const NodeKey& key) const
{
    const NodeEntry* node = entry(key);
    return node && isReachable(node->record);
}

bool NodeController::isUninitialised(const NodeKey& key) const
{
    const NodeEntry* node = entry(key);
    return node && isControllerType(key.deviceType) &&
           (node->record.flags & NodeInfo::Uninitialised);
}

bool NodeController::isPasswordFree(const NodeKey& key) const
{
    const NodeEntry* node = entry(key);
    return node && isControllerType(key.deviceType) && node->multicastKey == 0;
}

bool NodeController::hasAttachedDevice(const NodeKey& key,
                                       std::pair<std::uint8_t, std::uint8_t> pair) const
{
    const NodeEntry* node = entry(key);
    if (!node)
        return false;
    const auto& devices = node->record.status.attachedDevices;
    return std::find(devices.begin(), devices.end(), pair) != devices.end();
}

bool NodeController::hasUser(const NodeKey& key, const QString& name) const
{
    const NodeEntry* node = entry(key);
    return node && node->record.status.userAccounts.count(name) != 0;
}

bool NodeController::isMarkedNode(const NodeKey& key) const
{
    return hasNode(key) && m_marked.count(key) != 0;
}

std::map<NodeKey, NodeInfo> NodeController::getAllNodes() const
{
    std::map<NodeKey, NodeInfo> nodes;
    for (const TableRow& row : m_table.get<ByKey>())
        nodes.emplace(row.key, row.entry->record);
    return nodes;
}

bool NodeController::hasNodeOfType(std::uint8_t type, std::uint8_t wheel) const
{
    return !findNodesByType(type, wheel).empty();
}

void NodeController::setSelectedNode(const NodeKey& key)
{
    if (key == m_selected)
        return;
    m_selected = key;
    emit nodeSelectionChanged(key);
}

void NodeController::markNode(const NodeKey& key)
{
    if (!hasNode(key))
        return;
    m_marked.insert(key);
    emit nodeConfigChanged(key);
}

void NodeController::onUdpReadyRead()
{
    auto* socket = qobject_cast<QUdpSocket*>(sender());
    NetMessage::Buffer buffer;
    while (socket && socket->hasPendingDatagrams()) {
        QHostAddress from;
        quint16 port = 0;
        const qint64 size = socket->readDatagram(buffer.data(), buffer.size(), &from, &port);
        if (!NetMessage::acceptDatagram(buffer.data(), size))
            continue;
        dispatchDatagram(NetMessage::Message(buffer.data(), int(size)), from, port);
    }
}

void NodeController::dispatchDatagram(const NetMessage::Message& message,
                                      const QHostAddress& sender, std::uint16_t port)
{
    std::vector<NodeEntry*> targets;
    for (const TableRow& row : m_table.get<ByKey>()) {
        const NodeInfo& record = row.entry->record;
        if (record.reachAddress.ip() == sender && record.port == port)
            targets.push_back(row.entry);
    }
    for (NodeEntry* target : targets)
        dispatchNodeMessage(message, *target);
}

bool NodeController::sendDatagram(const NodeInfo& record, const NetMessage::Buffer& buffer,
                                  int length)
{
    const auto found = m_sockets.find(record.interfaceIndex);
    if (found == m_sockets.end() || !found->second ||
        !NetworkScope::allows(record.reachAddress.ip().toIPv4Address()))
        return false;
    return found->second->writeDatagram(buffer.data(), length, record.reachAddress.ip(),
                                        record.port) == length;
}

void NodeController::dispatchNodeMessage(const NetMessage::Message& message, NodeEntry& node)
{
    const NodeKey key = keyOf(&node);
    switch (message.type()) {
    case NetMessage::TRANSFER_START:
    case NetMessage::TRANSFER_DATA:
        node.onDownloadChunk(NetMessage::transferData(message));
        break;
    case NetMessage::TRANSFER_ACK:
        node.onTransferAck(NetMessage::transferValue(message));
        break;
    case NetMessage::AUTHENTICATION:
        dispatchAuthentication(message, node);
        break;
    case NetMessage::RESULT:
        dispatchResult(message, node);
        break;
    case NetMessage::STATUS:
        dispatchStatus(message, node);
        break;
    case NetMessage::INFO:
        dispatchInfo(message, node);
        break;
    case NetMessage::LOG:
        if (NetMessage::logOperation(message) == NetMessage::LOG_TEXT && !key.isEmpty())
            emit nodeLogMessage(key, NetMessage::logText(message));
        break;
    case NetMessage::DEVICE_EVENT:
        if (const auto event = NetMessage::readUniverseEvent(message); event && m_daliReceiver)
            m_daliReceiver(Dali::BackwardFrame{Dali::decodeMessageWord(event->packedUniverse),
                                               event->value, event->flag});
        break;
    case NetMessage::RDM:
        dispatchRdm(message, node);
        break;
    case NetMessage::RESOURCE_LIST:
        node.onResourceList(message);
        break;
    case NetMessage::CLOUD_STATE: {
        const int state = NetMessage::readCloudState(message);
        if (state < 0)
            break;
        node.record.cloudState = state;
        if (state == 0 || state == 3)
            emit requestCloudPoll();
        if (!key.isEmpty())
            emit nodeConfigChanged(key);
        break;
    }
    case NetMessage::DISPLAY_SETTINGS: {
        DisplaySettings settings;
        if (NetMessage::readDisplaySettings(message, settings) && !key.isEmpty() &&
            settings != node.record.displaySettings) {
            node.record.displaySettings = settings;
            emit nodeConfigChanged(key);
        }
        break;
    }
    default:
        break;
    }
}

void NodeController::dispatchRdm(const NetMessage::Message& message, NodeEntry& node)
{
    const NodeKey key = keyOf(&node);
    if (key.isEmpty())
        return;
    if (const auto device = NetMessage::readRdmDevice(message)) {
        const Rdm::DeviceInfo& info = device->second;
        auto known = node.rdmVariants.find(info.uid);
        if (known != node.rdmVariants.end())
            known->second = Rdm::DeviceVariant(info);
        else if (node.rdmVariants.size() < NodeEntry::rdmVariantLimit)
            node.rdmVariants.emplace(info.uid, Rdm::DeviceVariant(info));
        emit rdmDeviceFound(key, device->first, info);
        return;
    }
    // A description names its device by UID; it is cached by the device's variant, which only
    // the node's own device reports tell. One for a UID the node never reported is dropped.
    const auto report = NetMessage::readRdmDescription(message);
    if (!report)
        return;
    const auto known = node.rdmVariants.find(report->device);
    if (known == node.rdmVariants.end())
        return;
    emit rdmParamDescriptionUpdated(
        Rdm::DescriptionKey{known->second, report->parameter, report->personality}, report->text);
}

void NodeController::dispatchAuthentication(const NetMessage::Message& message, NodeEntry& node)
{
    const NodeKey key = keyOf(&node);
    const int subCode = NetMessage::authSubCode(message);
    if (subCode == NetMessage::AUTH_LOGIN_RESULT) {
        const std::uint32_t groups = NetMessage::authRights(message);
        gDebugLog(controllerLogCategory, controllerLogLevel,
                  "Node [%p] sent NetMessage::AUTH_LOGIN_RESULT, groups: %x -> %x",
                  static_cast<void*>(&node), node.groups, groups);
        node.groups = groups;
        if (m_expectedReply == NetMessage::AUTHENTICATION && isAwaitingReply() &&
            isAwaitedNode(node)) {
            // The waiting login reports the result itself.
            endWait();
            return;
        }
        if ((groups & 0x4) && !key.isEmpty()) {
            gDebugLog(controllerLogCategory, controllerLogLevel,
                      "%s %s now authenticated (AUTH_LOGIN_RESULT)", typeName(key).constData(),
                      key.serial.toUtf8().constData());
            emit nodeAuthenticated(key);
        }
        return;
    }
    if (subCode != NetMessage::AUTH_SESSION_INFO)
        return;
    const auto sessionKey = NetMessage::authSessionKey(message);
    if (!sessionKey)
        return;
    const std::uint32_t groups = NetMessage::authRights(message);
    if (!key.isEmpty())
        gDebugLog(controllerLogCategory, controllerLogLevel,
                  "%s %s sent NetMessage::AUTHENTICATION, session key: %x -> %x, groups: %x -> %x",
                  typeName(key).constData(), key.serial.toUtf8().constData(), node.sessionKey,
                  *sessionKey, node.groups, groups);
    else
        gDebugLog(controllerLogCategory, controllerLogLevel,
                  "Direct Node [%p] sent NetMessage::AUTHENTICATION, session key: %x -> %x, "
                  "groups: %x -> %x",
                  static_cast<void*>(&node), node.sessionKey, *sessionKey, node.groups, groups);
    node.sessionKey = *sessionKey;
    node.groups = groups;
    if (!key.isEmpty() && (node.record.flags & NodeInfo::Uploading))
        node.sendChunks();
    if (!key.isEmpty() && isControllerType(key.deviceType))
        retryRememberedLogin(key, node);
}

void NodeController::dispatchStatus(const NetMessage::Message& message, NodeEntry& node)
{
    NodeStatus status;
    if (!NetMessage::readStatus(message, status))
        return;
    NodeStatus& current = node.record.status;
    current.utcOffsetMinutes = status.utcOffsetMinutes;
    current.clockSeconds = status.clockSeconds;
    node.record.clockReceivedAt = m_clock();
    node.record.statusReceived = true;
    const bool changed = !(status == current);
    current = std::move(status);
    // The second status word is the patch capacity the controller reports: the only report of it
    // from a controller reached by its address, which sends no beacon.
    node.record.patchCapacity = current.secondStatusWord;
    const NodeKey key = keyOf(&node);
    if (key.isEmpty())
        return;
    if (changed)
        emit nodeConfigChanged(key);
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(current.clockSeconds, Qt::UTC);
    const QDateTime shifted = utc.addSecs(qint64(current.utcOffsetMinutes) * 60);
    emit nodeClockChanged(key, QDateTime(shifted.date(), shifted.time(), Qt::LocalTime));
}

void NodeController::setDirectAddresses(const std::set<QString>& addresses)
{
    std::map<std::pair<QString, std::uint16_t>, DirectNodeEntry> old;
    old.swap(m_directNodes);
    for (const QString& text : addresses) {
        const QStringList parts = text.split(QLatin1Char(':'));
        if (parts.size() > 2)
            continue;
        std::uint16_t port = NetMessage::DEFAULT_PORT;
        if (parts.size() == 2) {
            bool ok = false;
            const uint value = parts[1].toUInt(&ok);
            // Only a real port: 0 and numbers above 65535 would wrap into another one.
            if (!ok || value == 0 || value > 65535)
                continue;
            port = std::uint16_t(value);
        }
        const auto key = std::make_pair(parts[0], port);
        const auto kept = old.find(key);
        if (kept != old.end()) {
            m_directNodes.emplace(key, kept->second);
            old.erase(kept);
        } else {
            connectDirect(m_directNodes[key], parts[0], port);
        }
    }
    for (auto& [key, direct] : old) {
        if (!direct.registered && direct.entry)
            direct.entry->deleteLater();
    }
}

void NodeController::connectDirect(DirectNodeEntry& direct, const QString& address,
                                   std::uint16_t port)
{
    auto* node = createEntry(NodeKey(), false);
    direct.entry = node;
    node->record.flags = NodeInfo::DirectNode;
    node->record.directAddress = address;
    node->connectTo(address, port);
    direct.attempts = 1;
    direct.lastAttempt = m_clock();
    direct.registered = false;
    direct.delayedRetry = false;
}

void NodeController::walkDirectNodes()
{
    const std::int64_t now = m_clock();
    for (auto& [address, direct] : m_directNodes) {
        if (NodeEntry* node = direct.entry.data()) {
            if (node->record.flags & NodeInfo::Connected) {
                NetMessage::Buffer buffer;
                node->send(buffer, NetMessage::buildInfoRequest(buffer));
            } else if (!(node->record.flags & NodeInfo::Connecting) &&
                       std::min(direct.attempts, directRetryCap) * directRetryStep <
                           now - direct.lastAttempt) {
                ++direct.attempts;
                direct.lastAttempt = now;
                direct.registered = false;
                node->connectTo(address.first, address.second);
            }
        } else if (!direct.delayedRetry || now - direct.lastAttempt > delayedRetryMilliseconds) {
            connectDirect(direct, address.first, address.second);
        }
    }
}

void NodeController::dispatchInfo(const NetMessage::Message& message, NodeEntry& node)
{
    if (!(node.record.flags & NodeInfo::DirectNode))
        return;
    DirectNodeEntry* direct = nullptr;
    for (auto& [address, candidate] : m_directNodes) {
        if (candidate.entry.data() == &node) {
            direct = &candidate;
            break;
        }
    }
    if (!direct)
        return;
    const std::uint8_t type = NetMessage::subjectDeviceType(message);
    if (!isControllerType(type)) {
        direct->delayedRetry = true;
        direct->lastAttempt = m_clock();
        node.disconnectNode();
        node.deleteLater();
        direct->entry = nullptr;
        return;
    }
    BeaconRecord beacon;
    beacon.deviceType = type;
    beacon.brand = NetMessage::infoVariant(message);
    beacon.revision = std::uint32_t(NetMessage::infoRevision(message));
    beacon.version = NetMessage::infoFirmwareVersion(message);
    beacon.sender = plainIPv4(node.peerAddress());
    beacon.port = node.peerPort();
    beacon.subnetPrefixLength = NetMessage::infoSubnetPrefix(message);
    for (const QNetworkInterface& local : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry& entry : local.addressEntries()) {
            if (beacon.interfaceIndex < 0 &&
                beacon.sender.isInSubnet(entry.ip(), entry.prefixLength()))
                beacon.interfaceIndex = local.index();
        }
    }
    beacon.dhcp = 0;
    beacon.webHttpPort = NetMessage::infoWebHttpPort(message);
    beacon.webHttpsPort = NetMessage::infoWebHttpsPort(message);
    beacon.initialised = NetMessage::infoInitialised(message);
    beacon.watchdog = 2;
    foundDirectNode(NodeKey(type, NetMessage::subjectSerial(message)), beacon, node);
    direct->registered = true;
}

void NodeController::foundDirectNode(const NodeKey& key, const BeaconRecord& beacon,
                                     NodeEntry& node)
{
    const NodeKey held = keyOf(&node);
    if (!held.isEmpty() && !(held == key)) {
        // Another controller answers at this address: the one that stood here has gone, and the
        // entry starts afresh for the new one, keeping only its connection and address.
        gDebugLog(controllerLogCategory, controllerLogLevel, "%s %s lost (replaced by %s %s)",
                  typeName(held).constData(), held.serial.toUtf8().constData(),
                  typeName(key).constData(), key.serial.toUtf8().constData());
        endWaitOn(&node);
        releaseKey(held);
        NodeInfo fresh;
        fresh.flags = node.record.flags;
        fresh.directAddress = node.record.directAddress;
        node.record = fresh;
        emit nodeLost(held);
    }
    NodeEntry* kept = entry(key);
    if (kept) {
        if (!(kept->record.flags & NodeInfo::DirectNode))
            return;
        NodeInfo& record = kept->record;
        bool changed = storeVersion(record, key.deviceType, beacon.version);
        changed = storeInitialised(record, beacon.initialised) || changed;
        record.webHttpPort = std::uint16_t(beacon.webHttpPort);
        record.webHttpsPort = std::uint16_t(beacon.webHttpsPort);
        record.lastSeen = m_clock();
        if (mayConnect(record) && (record.flags & NodeInfo::Connected)) {
            NetMessage::Buffer buffer;
            kept->send(buffer, NetMessage::buildStatusRequest(buffer));
        }
        if (changed)
            emit nodeConfigChanged(key);
        return;
    }
    const auto lock = enterLock();
    if (!lock.owns_lock())
        return;
    m_table.insert(TableRow{key, &node});
    initialiseNodeInfo(node, beacon);
    gDebugLog(controllerLogCategory, controllerLogLevel, "%s %s found (direct)",
              typeName(key).constData(), key.serial.toUtf8().constData());
    emit nodeFound(key);
    if (mayConnect(node.record) && (node.record.flags & NodeInfo::Connected)) {
        NetMessage::Buffer buffer;
        node.send(buffer, NetMessage::buildStatusRequest(buffer));
    }
    retryRememberedLogin(key, node);
}

void NodeController::addRemoteSiteNode(const NodeKey& key, std::uint8_t brand,
                                       const std::array<std::uint8_t, 4>& version,
                                       std::uint32_t patchCapacity, const RemoteSiteInfo& site)
{
    if (NodeEntry* kept = entry(key)) {
        NodeInfo& record = kept->record;
        bool changed = storeVersion(record, key.deviceType, version);
        record.remoteLastSeen = m_clock();
        const auto store = [&changed](auto& field, const auto& value) {
            if (field != value) {
                field = value;
                changed = true;
            }
        };
        store(record.remoteSiteName, site.siteId);
        store(record.remoteDeviceId, site.deviceId);
        store(record.remoteSiteText, site.text);
        store(record.remoteOnline, site.online);
        if (changed)
            emit nodeConfigChanged(key);
        return;
    }
    const auto lock = enterLock();
    if (!lock.owns_lock())
        return;
    NodeEntry* node = insertEntry(key);
    NodeInfo& record = node->record;
    record.deviceType = key.deviceType;
    record.version = version;
    record.variant = brand;
    record.revision = -1;
    setBit(record.flags, NodeInfo::IncompatibleVersion,
           !isCompatibleVersion(key.deviceType, version));
    record.status.secondStatusWord = patchCapacity;
    record.patchCapacity = patchCapacity;
    record.remoteSiteName = site.siteId;
    record.remoteDeviceId = site.deviceId;
    record.remoteSiteText = site.text;
    record.remoteOnline = site.online;
    record.remoteState = -1;
    record.remoteLastSeen = m_clock();
    gDebugLog(controllerLogCategory, controllerLogLevel, "%s %s added from Cloud",
              typeName(key).constData(), key.serial.toUtf8().constData());
    emit nodeFound(key);
}

void NodeController::setRemoteState(const NodeKey& key, std::int32_t state)
{
    NodeEntry* node = entry(key);
    if (!node || node->record.remoteState == state)
        return;
    node->record.remoteState = state;
    emit nodeConfigChanged(key);
}

void NodeController::removeRemoteSiteNodes(const QString& siteId)
{
    std::vector<NodeKey> keys;
    for (const TableRow& row : m_table.get<ByKey>()) {
        const NodeInfo& record = row.entry->record;
        if (!record.remoteDeviceId.isEmpty() && record.remoteSiteName == siteId)
            keys.push_back(row.key);
    }
    for (const NodeKey& key : keys) {
        NodeEntry* node = entry(key);
        if (node->record.reachAddress.ip().isNull()) {
            removeNode(key);
            gDebugLog(controllerLogCategory, controllerLogLevel, "%s %s lost from Cloud",
                      typeName(key).constData(), key.serial.toUtf8().constData());
            emit nodeLost(key);
        } else {
            node->record.clearRemoteSite();
            emit nodeConfigChanged(key);
        }
    }
}
