// The node controller's logins: over the session with the session key, or by datagram to the
// node-protocol group with the multicast key; the security of a new controller; and the
// remembered logins, replayed when a session comes up. A remembered login keeps the user name
// and the password digest, never the password, in memory only; nothing of it is logged.
#include "network/node_controller.h"

#include "network/message/session_payloads.h"
#include "network/node_entry.h"
#include "network/node_protocol_port.h"
#include "network/node_reach.h"
#include "protocols/login_digest.h"
#include "zelkor_core/logging.h"

#include <algorithm>

namespace {

// The rights bits that make a refused login one that still granted something.
constexpr std::uint32_t grantedRights = 0x7 | 0xFFC00000;
constexpr int authenticationType = NetMessage::AUTHENTICATION;

void logNode(const char* format, const NodeKey& key)
{
    gDebugLog(NodeReach::logCategory, NodeReach::logLevel, format,
              NodeReach::typeName(key).constData(), key.serial.toUtf8().constData());
}

void wipe(QByteArray& bytes)
{
    // Overwrites the shared bytes themselves, not a detached copy.
    volatile char* data = const_cast<char*>(bytes.constData());
    for (int i = 0; i < bytes.size(); ++i)
        data[i] = 0;
    bytes.clear();
}

} // namespace

QByteArray NodeController::salt() const
{
    return m_salt ? m_salt() : loginSalt();
}

bool NodeController::usesShortLogin(const std::array<std::uint8_t, 4>& version)
{
    if (version[0] != 0)
        return false;
    if (version[1] == 0)
        return true;
    if (version[1] != 1 || version[2] != 0)
        return false;
    const std::uint8_t stage = version[3] & 0xC0;
    const std::uint8_t number = version[3] & 0x3F;
    return stage == 0xC0 || (stage == 0x80 && number < 26);
}

bool NodeController::isAuthenticated(const NodeKey& key) const
{
    if (!NodeReach::isControllerType(key.deviceType))
        return true;
    const NodeEntry* node = entry(key);
    if (!node)
        return true;
    // A node whose session can still open (found, not yet reached) is logged in only once a
    // login to it succeeded. Only one that no session can reach and that has no password
    // (multicast key 0) needs no login: its datagrams carry none.
    if (!NodeReach::mayConnect(node->record) && node->multicastKey == 0)
        return true;
    return (node->groups & adminRight) != 0;
}

bool NodeController::isLoggedInAs(const NodeKey& key, const QString& userName) const
{
    const auto found = m_remembered.find(key);
    return isAuthenticated(key) && found != m_remembered.end() &&
           found->second.userName == userName;
}

QString NodeController::loggedInUserName(const NodeKey& key) const
{
    const auto found = m_remembered.find(key);
    return isAuthenticated(key) && found != m_remembered.end() ? found->second.userName : QString();
}

int NodeController::buildLogin(NetMessage::Buffer& buffer, const NodeKey& key,
                               const NodeEntry& node, const QString& userName,
                               const QByteArray& digest, bool multicast) const
{
    std::optional<NetMessage::Subject> subject;
    if (multicast)
        subject = NetMessage::Subject{key.deviceType, key.serial};
    return NetMessage::buildAuthLogin(buffer, userName, usesShortLogin(node.record.version), digest,
                                      subject);
}

int NodeController::login(const NodeKey& key, const QString& userName, const QString& password)
{
    NodeEntry* node = entry(key);
    if (!node || isWaiting())
        return 0;
    const QByteArray password32 = passwordDigest(password, salt());
    if (password32.isEmpty()) {
        logNode("%s %s login refused: no login salt configured", key);
        return 0;
    }
    NetMessage::Buffer buffer;
    const NodeInfo& record = node->record;
    if (record.reachAddress.ip().isNull() || (record.flags & 0xB) != NodeInfo::Connected) {
        if (node->multicastKey == 0)
            return 0;
        const QByteArray digest = challengeDigest(password32, node->multicastKey, salt());
        const int length = buildLogin(buffer, key, *node, userName, digest, true);
        if (length == 0 || !sendToGroup(record, buffer, length, nodeGroupAddress()))
            return 0;
        return waitForLoginResult(key, node, userName, password32, true);
    }
    if (node->groups & adminRight)
        return 0;
    const QByteArray digest = challengeDigest(password32, node->sessionKey, salt());
    gDebugLog(NodeReach::logCategory, NodeReach::logLevel, "%s %s doing login, groups: %x -> 0",
              NodeReach::typeName(key).constData(), key.serial.toUtf8().constData(), node->groups);
    node->groups = 0;
    const int length = buildLogin(buffer, key, *node, userName, digest, false);
    if (length == 0 || !node->send(buffer, length))
        return 0;
    return waitForLoginResult(key, node, userName, password32, false);
}

int NodeController::waitForLoginResult(const NodeKey& key, NodeEntry* node, const QString& userName,
                                       const QByteArray& digest, bool multicast)
{
    if (!waitForReply(authenticationType, loginMilliseconds, node))
        return 1;
    const NodeEntry* kept = entry(key);
    if (!kept)
        return 1;
    const std::uint32_t groups = kept->groups;
    const bool ok = (groups & adminRight) != 0;
    gDebugLog(NodeReach::logCategory, NodeReach::logLevel, "%s %s %s login %s, groups: %x",
              NodeReach::typeName(key).constData(), key.serial.toUtf8().constData(),
              multicast ? "multicast" : "connected", ok ? "ok" : "failed", groups);
    if (!ok)
        return (groups & grantedRights) ? 3 : 2;
    remember(key, userName, digest);
    emit nodeAuthenticated(key);
    return 4;
}

bool NodeController::logout(const NodeKey& key)
{
    NodeEntry* node = entry(key);
    if (!node || (!NodeReach::isReachable(node->record) && node->multicastKey == 0) ||
        node->groups == 0)
        return false;
    forget(key);
    node->disconnectNode();
    node->groups = 0;
    emit nodeUnauthenticated(key);
    return true;
}

int NodeController::initialiseSecurity(const NodeKey& key, const QString& userName,
                                       const QString& password)
{
    NodeEntry* node = entry(key);
    if (!node || !NodeReach::isControllerType(key.deviceType))
        return 1;
    const bool empty = password.isEmpty();
    QByteArray digest;
    if (!empty) {
        digest = passwordDigest(password, salt());
        if (digest.isEmpty()) {
            logNode("%s %s security not set: no login salt configured", key);
            return 1;
        }
    }
    NetMessage::Buffer buffer;
    const int length = NetMessage::buildAuthSetPassword(
        buffer, empty ? QString() : userName, digest, empty, {key.deviceType, key.serial});
    if (length == 0)
        return 1;
    if (node->record.flags & NodeInfo::Connected) {
        node->send(buffer, length);
    } else if (!sendToGroup(node->record, buffer, length, nodeGroupAddress())) {
        return 1;
    }
    if (!waitForReply(authenticationType, replyMilliseconds, node))
        return 1;
    const int result = m_replyResult;
    if (result == 0 && !empty && entry(key))
        remember(key, userName, digest);
    return result;
}

void NodeController::retryRememberedLogin(const NodeKey& key, NodeEntry& node)
{
    const auto found = m_remembered.find(key);
    if (found == m_remembered.end()) {
        if (node.groups & adminRight) {
            logNode("%s %s no previous password, now authenticated", key);
            emit nodeAuthenticated(key);
        }
        return;
    }
    if (node.groups & adminRight) {
        logNode("%s %s clear previous password, now authenticated", key);
        forget(key);
        emit nodeAuthenticated(key);
        return;
    }
    logNode("%s %s attempting auth with old password", key);
    const QByteArray digest = challengeDigest(found->second.digest, node.sessionKey, salt());
    if (digest.isEmpty() || !(node.record.flags & NodeInfo::Connected))
        return;
    NetMessage::Buffer buffer;
    const int length = buildLogin(buffer, key, node, found->second.userName, digest, false);
    if (length > 0)
        node.send(buffer, length);
}

void NodeController::remember(const NodeKey& key, const QString& userName, const QByteArray& digest)
{
    forget(key);
    RememberedLogin& login = m_remembered[key];
    login.userName = userName;
    login.digest = QByteArray(digest.constData(), digest.size());
}

void NodeController::forget(const NodeKey& key)
{
    const auto found = m_remembered.find(key);
    if (found == m_remembered.end())
        return;
    wipe(found->second.digest);
    m_remembered.erase(found);
}

void NodeController::forgetAll()
{
    for (auto& [key, login] : m_remembered)
        wipe(login.digest);
    m_remembered.clear();
}
