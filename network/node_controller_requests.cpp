// The node controller's blocking requests: one wait at a time in a nested event loop, ended by
// the node's RESULT for the awaited type, by the time-out or by the node's removal; and the
// requests that change a node's accounts, clock, network and display settings, provisioning,
// storage and log stream.
#include "network/node_controller.h"

#include "model/node_network_settings.h"
#include "network/message/device_payloads.h"
#include "network/message/session_payloads.h"
#include "network/message/status_payloads.h"
#include "network/message/transfer_payloads.h"
#include "network/node_entry.h"
#include "network/node_protocol_port.h"
#include "network/node_reach.h"
#include "protocols/login_digest.h"
#include "protocols/network_scope.h"

#include <QEventLoop>
#include <QTimer>
#include <QUdpSocket>

namespace {

constexpr std::uint32_t needsSessionFlag = 0x40000;
constexpr std::uint32_t noRememberFlag = 0x10000;

const QHostAddress& broadcastAddress()
{
    static const QHostAddress address(QHostAddress::Broadcast);
    return address;
}

} // namespace

bool NodeController::predatesPanelTypes(const std::array<std::uint8_t, 4>& version)
{
    if (version[0] != 2)
        return version[0] < 2;
    if (version[1] != 14)
        return version[1] < 14;
    return version[2] == 0 && version[3] >= 0x40;
}

std::uint8_t NodeController::addressedDeviceType(std::uint8_t type,
                                                 const std::array<std::uint8_t, 4>& version)
{
    if (!predatesPanelTypes(version))
        return type;
    switch (type) {
    case 116:
        return 6;
    case 117:
        return 8;
    case 118:
        return 9;
    default:
        return type;
    }
}

bool NodeController::isAwaitedNode(const NodeEntry& node) const
{
    // Only the node a request waits on answers it.
    return !m_waitNode || m_waitNode.data() == &node;
}

bool NodeController::isWaiting() const
{
    // A reply stops the timer, but the wait lasts until its loop has returned: a request
    // started in between must not wait inside it.
    return m_loop || isAwaitingReply();
}

bool NodeController::isAwaitingReply() const
{
    return m_waitTimer && m_waitTimer->isActive();
}

bool NodeController::waitForReply(int type, int milliseconds)
{
    return waitForReply(type, milliseconds, nullptr);
}

bool NodeController::waitForReply(int type, int milliseconds, NodeEntry* node)
{
    if (isWaiting())
        return false;
    if (!m_waitTimer) {
        m_waitTimer = new QTimer(this);
        m_waitTimer->setSingleShot(true);
        // A coarse timer may end a wait up to 5 % early: a controller gets its whole time.
        m_waitTimer->setTimerType(Qt::PreciseTimer);
        connect(m_waitTimer, &QTimer::timeout, this, &NodeController::onWaitTimeout);
    }
    m_expectedReply = type;
    m_replyResult = 1;
    m_waitNode = node;
    m_waitTimer->start(milliseconds);
    QEventLoop loop;
    m_loop = &loop;
    loop.exec();
    m_loop = nullptr;
    m_waitTimer->stop();
    m_waitNode = nullptr;
    const bool arrived = m_expectedReply == type;
    m_expectedReply = 0;
    return arrived;
}

void NodeController::endWait()
{
    if (m_waitTimer)
        m_waitTimer->stop();
    if (m_loop)
        m_loop->exit(0);
}

void NodeController::onWaitTimeout()
{
    m_expectedReply = 0;
    if (m_loop)
        m_loop->exit(0);
}

void NodeController::dispatchResult(const NetMessage::Message& message, const NodeEntry& node)
{
    const auto code = NetMessage::resultCode(message);
    if (!code || !isAwaitedNode(node) || m_expectedReply == 0 || !isAwaitingReply() ||
        int(NetMessage::resultRequestType(message)) != m_expectedReply)
        return;
    m_replyResult = int(*code);
    endWait();
}

int NodeController::sendAndWait(const NodeKey& key, const NetMessage::Buffer& buffer, int length)
{
    NodeEntry* node = entry(key);
    if (!node || (node->record.flags & NodeInfo::DatagramOnly) ||
        !NodeReach::isReachable(node->record) || length <= 0)
        return 1;
    node->send(buffer, length);
    const int type = NetMessage::Message(buffer.data(), length).type();
    if (!waitForReply(type, replyMilliseconds, node))
        return 1;
    return m_replyResult;
}

int NodeController::createUser(const NodeKey& key, const QString& name, int rights,
                               const QString& password)
{
    if (!entry(key))
        return 2;
    const QByteArray digest = passwordDigest(password, salt());
    NetMessage::Buffer buffer;
    const int length = NetMessage::buildUserAdd(buffer, name, std::uint32_t(rights), digest);
    if (length == 0)
        return 1;
    const int result = sendAndWait(key, buffer, length);
    const NodeEntry* node = entry(key);
    // The first account of a controller becomes the login to use again; an account that an
    // administrator adds for someone else leaves the administrator's own login remembered.
    if (result == 0 && node && !(node->record.status.statusFlags & noRememberFlag) &&
        !hasRememberedLogin(key))
        remember(key, name, digest);
    return result;
}

int NodeController::deleteUser(const NodeKey& key, const QString& name)
{
    NetMessage::Buffer buffer;
    return sendAndWait(key, buffer, NetMessage::buildUserRemove(buffer, name));
}

int NodeController::modifyUser(const NodeKey& key, const QString& name, const QString* newName,
                               const std::uint32_t* rights, const QByteArray* passwordDigest)
{
    NetMessage::Buffer buffer;
    const int length = NetMessage::buildUserChange(
        buffer, name, newName ? std::optional<QString>(*newName) : std::nullopt,
        rights ? std::optional<std::uint32_t>(*rights) : std::nullopt,
        passwordDigest ? std::optional<QByteArray>(*passwordDigest) : std::nullopt);
    return sendAndWait(key, buffer, length);
}

QByteArray NodeController::newPasswordDigest(const QString& password) const
{
    return passwordDigest(password, salt());
}

int NodeController::setGuestPermissions(const NodeKey& key, int rights)
{
    NetMessage::Buffer buffer;
    return sendAndWait(key, buffer, NetMessage::buildGuestRights(buffer, std::uint32_t(rights)));
}

bool NodeController::setClock(const NodeKey& key, const QDateTime& time)
{
    NodeEntry* node = entry(key);
    if (!node || !NodeReach::isReachable(node->record))
        return false;
    NetMessage::Buffer buffer;
    node->send(buffer, NetMessage::buildSetClock(buffer, NetMessage::clockDateTime(time)));
    return waitForReply(NetMessage::SET_CLOCK, replyMilliseconds, node) && m_replyResult == 0;
}

int NodeController::applyNetworkSettings(const NodeKey& key, const NodeNetworkSettings& settings)
{
    NodeEntry* node = entry(key);
    if (!node)
        return 1;
    const NodeInfo& record = node->record;
    NetMessage::Buffer buffer;
    QByteArray digest;
    QString userName;
    if (!(record.flags & NodeInfo::DatagramOnly)) {
        if (NodeReach::isReachable(record)) {
            if (!node->send(buffer, NetMessage::buildSetConfiguration(buffer, settings)))
                return 1;
            return waitForReply(NetMessage::SET_CONFIGURATION, replyMilliseconds, node)
                       ? m_replyResult
                       : 1;
        }
        if (!record.reachAddress.ip().isNull() &&
            !(record.flags & (NodeInfo::WrongNetwork | NodeInfo::IncompatibleVersion)))
            return 1;
        if (settings.flags & needsSessionFlag)
            return 2;
        if (node->multicastKey != 0) {
            const auto remembered = m_remembered.find(key);
            if (remembered == m_remembered.end())
                return 3;
            userName = remembered->second.userName;
            digest = challengeDigest(remembered->second.digest, node->multicastKey, salt());
            if (digest.isEmpty())
                return 1;
        }
    } else if (settings.flags & needsSessionFlag) {
        return 2;
    }
    const NetMessage::Subject subject{addressedDeviceType(key.deviceType, record.version),
                                      key.serial};
    const int length = NetMessage::buildSetAddress(buffer, subject, settings, digest, userName);
    const QHostAddress& target =
        (record.flags & NodeInfo::DatagramOnly) ? broadcastAddress() : nodeGroupAddress();
    if (length == 0 || !sendToGroup(record, buffer, length, target))
        return 1;
    return waitForReply(NetMessage::SET_CONFIGURATION, replyMilliseconds, node) ? m_replyResult : 1;
}

int NodeController::setDisplaySettings(const NodeKey& key, const DisplaySettings& settings)
{
    NodeEntry* node = entry(key);
    if (!node || !(node->record.flags & NodeInfo::DatagramOnly))
        return 1;
    NetMessage::Buffer buffer;
    sendDatagram(node->record, buffer,
                 NetMessage::buildDisplaySettings(buffer, key.deviceType, settings));
    if (!waitForReply(NetMessage::DISPLAY_SETTINGS, replyMilliseconds, node))
        return 1;
    if (m_replyResult != 0)
        return m_replyResult;
    if (NodeEntry* kept = entry(key)) {
        kept->record.displaySettings = settings;
        emit nodeConfigChanged(key);
    }
    return 0;
}

int NodeController::sendProvisionKey(const NodeKey& key, const QByteArray& text)
{
    NodeEntry* node = entry(key);
    NetMessage::Buffer buffer;
    if (!node || !node->send(buffer, NetMessage::buildProvisionKey(buffer, text)))
        return 1;
    return waitForReply(NetMessage::PROVISION_KEY, replyMilliseconds, node) ? m_replyResult : 1;
}

int NodeController::sendCloudRelease(const NodeKey& key)
{
    NodeEntry* node = entry(key);
    NetMessage::Buffer buffer;
    if (!node || !node->send(buffer, NetMessage::buildCloudRelease(buffer)))
        return 1;
    return waitForReply(NetMessage::CLOUD_RELEASE, replyMilliseconds, node) ? m_replyResult : 1;
}

bool NodeController::formatStorage(const NodeKey& key)
{
    NodeEntry* node = entry(key);
    if (!node || !NodeReach::isReachable(node->record))
        return false;
    NetMessage::Buffer buffer;
    node->send(buffer, NetMessage::buildFormatStorage(buffer));
    return true;
}

void NodeController::setLogStreamNode(const NodeKey& key, bool on)
{
    NetMessage::Buffer buffer;
    if (!on || (key != m_logStream && !m_logStream.isEmpty())) {
        if (NodeEntry* current = entry(m_logStream))
            current->send(buffer, NetMessage::buildLog(buffer, NetMessage::LOG_STOP));
        if (!on) {
            m_logStream = NodeKey();
            return;
        }
    }
    NodeEntry* node = entry(key);
    if (!node || !NodeReach::isReachable(node->record))
        return;
    node->send(buffer, NetMessage::buildLog(buffer, NetMessage::LOG_START));
    m_logStream = key;
}

void NodeController::requestLog(const NodeKey& key)
{
    NetMessage::Buffer buffer;
    if (NodeEntry* node = entry(key))
        node->send(buffer, NetMessage::buildLog(buffer, NetMessage::LOG_CLEAR));
}

bool NodeController::sendMessage(const NodeKey& key, const NetMessage::Buffer& buffer, int length)
{
    NodeEntry* node = entry(key);
    return node && length > 0 && node->send(buffer, length);
}

bool NodeController::sendTextPairSetting(const NodeKey& key, const QString& first,
                                         const QString& second, std::uint16_t number)
{
    NetMessage::Buffer buffer;
    return sendMessage(key, buffer,
                       NetMessage::buildTextPairSetting(buffer, 0, {first, second, number}));
}

bool NodeController::sendTextPairOp1(const NodeKey& key)
{
    NetMessage::Buffer buffer;
    return sendMessage(key, buffer, NetMessage::buildTextPairSetting(buffer, 1, {}));
}

bool NodeController::sendTextPairOp2(const NodeKey& key)
{
    NetMessage::Buffer buffer;
    return sendMessage(key, buffer, NetMessage::buildTextPairSetting(buffer, 2, {}));
}

bool NodeController::sendUuidRequest(const NodeKey& key, const QUuid& uuid, std::uint32_t number,
                                     std::uint8_t kind, std::uint64_t value)
{
    NetMessage::Buffer buffer;
    return sendMessage(key, buffer,
                       NetMessage::buildUuidRequest(buffer, uuid, number, kind, 0xFFFFFFFF, value));
}

bool NodeController::sendUuidValue(const NodeKey& key, const QUuid& uuid, std::uint8_t value)
{
    NetMessage::Buffer buffer;
    return sendMessage(key, buffer, NetMessage::buildUuidValue(buffer, uuid, value));
}

bool NodeController::sendToGroup(const NodeInfo& record, const NetMessage::Buffer& buffer,
                                 int length, const QHostAddress& group)
{
    const auto found = m_sockets.find(record.interfaceIndex);
    if (found == m_sockets.end() || !found->second || !NetworkScope::allows(group.toIPv4Address()))
        return false;
    return found->second->writeDatagram(buffer.data(), length, group, record.port) == length;
}
