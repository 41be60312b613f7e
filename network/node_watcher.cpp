#include "network/node_watcher.h"

#include "network/node_controller.h"

#include "protocols/device_types.h"
#include "zelkor_core/clocks.h"

#include <QLocale>
#include <QPointer>

#include <limits>

namespace {

constexpr std::uint32_t refreshedFlag = 0x40000;
// DHCP and bit 16 always follow the status; bits 1 to 4 only for a node reached locally.
constexpr std::uint32_t alwaysCarriedFlags = 0x10001;
constexpr std::uint32_t locallyCarriedFlags = 0x1e;
constexpr std::uint32_t projectPresentFlag = 0x100000;

std::int64_t clamped(__int128 value)
{
    constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
    constexpr auto highest = std::numeric_limits<std::int64_t>::max();
    return value < lowest ? lowest : value > highest ? highest : std::int64_t(value);
}

// The node's clock now in seconds: its last report plus the whole seconds since it arrived.
// In 128 bits, since the node reports any 64-bit value.
std::int64_t nodeClockSeconds(const NodeInfo& record)
{
    const __int128 elapsed = (__int128(millisecondsSinceBoot()) - record.clockReceivedAt) / 1000;
    return clamped(record.status.clockSeconds + elapsed);
}

// "GMT", "GMT+1.5", "GMT-5".
QString zoneText(std::int16_t offsetMinutes)
{
    const double hours = offsetMinutes / 60.0;
    if (hours == 0)
        return QStringLiteral("GMT");
    const QString number = QString::number(hours, 'g', 6);
    return hours > 0 ? QStringLiteral("GMT+") + number : QStringLiteral("GMT") + number;
}

} // namespace

NodeWatcher::NodeWatcher() = default;

NodeWatcher::NodeWatcher(NodeController* controller) : m_source(controllerSource(controller))
{
    if (!controller)
        return;
    for (auto signal : {&NodeController::nodeFound, &NodeController::nodeConnected,
                        &NodeController::nodeLost, &NodeController::nodeConfigChanged})
        connect(controller, signal, this, &NodeWatcher::onNodeEvent);
    for (auto signal : {&NodeController::nodeAuthenticated, &NodeController::nodeUnauthenticated})
        connect(controller, signal, this, &NodeWatcher::onNodeAuthenticationEvent);
}

NodeWatcher::~NodeWatcher() = default;

NodeWatcher::Source NodeWatcher::controllerSource(NodeController* controller)
{
    Source source;
    if (!controller)
        return source;
    // The controller may go before its watchers do.
    const QPointer<NodeController> nodes(controller);
    source.record = [nodes](const NodeKey& key) {
        return nodes ? nodes->getNodeInfo(key) : NodeInfo();
    };
    source.known = [nodes](const NodeKey& key) { return nodes && nodes->hasNode(key); };
    source.authenticated = [nodes](const NodeKey& key) {
        return nodes && nodes->isAuthenticated(key);
    };
    source.overridesApplied = [nodes](const NodeKey& key) {
        return nodes && nodes->isMarkedNode(key);
    };
    source.users = [nodes](const NodeKey& key) {
        std::vector<User> users;
        if (nodes)
            for (const auto& [name, rights] : nodes->getNodeInfo(key).status.userAccounts)
                users.emplace_back(name, SecurityGroups(QFlag(static_cast<int>(rights))));
        return users;
    };
    source.isConnected = [nodes](const NodeKey& key) { return nodes && nodes->isConnected(key); };
    source.hasUser = [nodes](const NodeKey& key, const QString& name) {
        return nodes && nodes->hasUser(key, name);
    };
    source.isLoggedInAs = [nodes](const NodeKey& key, const QString& name) {
        return nodes && nodes->isLoggedInAs(key, name);
    };
    source.loggedInUserName = [nodes](const NodeKey& key) {
        return nodes ? nodes->loggedInUserName(key) : QString();
    };
    return source;
}

void NodeWatcher::setNodeKey(const NodeKey& key)
{
    if (key == m_key)
        return;
    m_key = key;
    refresh();
    onNodeKeyChanged();
    emit nodeKeyChanged(m_key);
    emit nodeChanged();
}

void NodeWatcher::onNodeKeyChanged() {}

void NodeWatcher::setSource(Source source)
{
    m_source = std::move(source);
    refresh();
    emit nodeChanged();
}

void NodeWatcher::onNodeEvent(const NodeKey& key)
{
    if (key != m_key)
        return;
    refresh();
    emit nodeChanged();
}

void NodeWatcher::onNodeAuthenticationEvent(const NodeKey& key)
{
    if (key == m_key)
        emit nodeChanged();
}

NodeInfo NodeWatcher::liveRecord() const
{
    if (m_key.isEmpty() || !m_source.record)
        return NodeInfo();
    if (m_source.known && !m_source.known(m_key))
        return NodeInfo();
    return m_source.record(m_key);
}

void NodeWatcher::refresh()
{
    NodeInfo record = liveRecord();
    const bool local = !record.reachAddress.ip().isNull();
    m_present = local || !record.remoteDeviceId.isNull();
    if (!m_present) {
        m_status = NodeStatus();
        m_networkSettings = NodeNetworkSettings();
        m_displaySettings = DisplaySettings();
        m_firmwareMatches = false;
        m_onCorrectNetwork = false;
        return;
    }
    m_status = std::move(record.status);
    m_displaySettings = record.displaySettings;

    NodeNetworkSettings& settings = m_networkSettings;
    const std::uint32_t statusFlags = m_status.statusFlags;
    settings.flags = refreshedFlag | (statusFlags & alwaysCarriedFlags);
    settings.address = record.nodeAddress.ip().toIPv4Address();
    settings.netmask = record.nodeAddress.netmask().toIPv4Address();
    settings.gateway = m_status.gateway;
    // Only a node reached directly reports the rest reliably; otherwise the earlier values stay.
    if (local && (record.flags & (NodeInfo::WrongNetwork | NodeInfo::IncompatibleVersion)) == 0) {
        settings.flags |= statusFlags & locallyCarriedFlags;
        settings.dnsServer1 = m_status.dnsServer1;
        settings.dnsServer2 = m_status.dnsServer2;
        settings.logLevel = m_status.logLevel;
        settings.networkValue = m_status.sntpWord;
        settings.sntpServer = m_status.sntpServer;
        settings.sntpInterval = m_status.sntpInterval;
        settings.statusWord = m_status.settingsWord;
        settings.webHttpPort = record.webHttpPort;
        settings.webHttpsPort = record.webHttpsPort;
    }
    m_firmwareMatches = (record.flags & NodeInfo::IncompatibleVersion) == 0;
    m_onCorrectNetwork = (record.flags & NodeInfo::WrongNetwork) == 0;
}

// ---- Live answers ----

NodeInfo NodeWatcher::nodeInfo() const
{
    return liveRecord();
}

bool NodeWatcher::isLocal() const
{
    return !liveRecord().reachAddress.ip().isNull();
}

bool NodeWatcher::hasRemoteSiteId() const
{
    return !liveRecord().remoteDeviceId.isNull();
}

SoftwareVersion NodeWatcher::firmwareVersion() const
{
    const NodeInfo record = liveRecord();
    return SoftwareVersion(record.version[0], record.version[1], record.version[2],
                           record.version[3]);
}

bool NodeWatcher::isOnline() const
{
    return liveRecord().isOnline();
}

bool NodeWatcher::isUsable() const
{
    const NodeInfo record = liveRecord();
    if (record.flags & NodeInfo::Uninitialised)
        return false;
    return !record.reachAddress.ip().isNull() || !record.remoteDeviceId.isNull();
}

bool NodeWatcher::isTransferring() const
{
    return (liveRecord().flags & (NodeInfo::Uploading | NodeInfo::Downloading)) != 0;
}

bool NodeWatcher::isConnected() const
{
    return m_source.isConnected && m_source.isConnected(m_key);
}

bool NodeWatcher::isAuthenticated() const
{
    return m_source.authenticated && m_source.authenticated(m_key);
}

bool NodeWatcher::hasUser(const QString& name) const
{
    return m_source.hasUser && m_source.hasUser(m_key, name);
}

bool NodeWatcher::isLoggedInUser(const QString& name) const
{
    return m_source.isLoggedInAs && m_source.isLoggedInAs(m_key, name);
}

QString NodeWatcher::loggedInUserName() const
{
    if (m_key.isEmpty() || !m_source.loggedInUserName)
        return QString();
    return m_source.loggedInUserName(m_key);
}

QString NodeWatcher::remoteSiteName() const
{
    return liveRecord().remoteSiteName;
}

bool NodeWatcher::hasRemoteUploadPermission() const
{
    return (liveRecord().remoteState & 0x1) != 0;
}

std::uint8_t NodeWatcher::brand() const
{
    const NodeInfo record = liveRecord();
    if (record.reachAddress.ip().isNull() && record.remoteDeviceId.isNull())
        return 0;
    return record.variant;
}

QString NodeWatcher::typeDisplayName() const
{
    return deviceTypeName(m_key.deviceType, brand(), false);
}

QString NodeWatcher::displayNameWithSerial() const
{
    return deviceTypeNameWithSuffix(m_key.serial, m_key.deviceType, brand());
}

// ---- Answers from the copy ----

bool NodeWatcher::isRunningProject(const QUuid& id) const
{
    if (m_key.isEmpty())
        return false;
    if ((m_status.statusFlags & projectPresentFlag) == 0)
        return false;
    if (m_status.projectUuid.isNull() || m_status.projectUuid != id)
        return false;
    return !(m_source.overridesApplied && m_source.overridesApplied(m_key));
}

bool NodeWatcher::hasUnappliedOverrides(const QUuid& projectUuid) const
{
    if (m_key.isEmpty() || !m_present)
        return false;
    if ((m_status.secondStatusByte & NodeStatus::holdsOverridesFlag) == 0)
        return false;
    if (m_status.projectUuid.isNull() || m_status.projectUuid != projectUuid)
        return false;
    return !(m_source.overridesApplied && m_source.overridesApplied(m_key));
}

unsigned NodeWatcher::adminCount() const
{
    unsigned count = 0;
    for (const auto& account : m_status.userAccounts)
        count += (account.second & NodeController::adminRight) != 0 ? 1 : 0;
    return count;
}

std::uint32_t NodeWatcher::userPermissions(const QString& name) const
{
    const auto found = m_status.userAccounts.find(name);
    return found == m_status.userAccounts.end() ? 0 : found->second;
}

bool NodeWatcher::isAdmin(const QString& name) const
{
    return (userPermissions(name) & NodeController::adminRight) != 0;
}

std::vector<NodeWatcher::User> NodeWatcher::userDatabase() const
{
    if (m_key.isEmpty() || !m_source.users)
        return {};
    return m_source.users(m_key);
}

// ---- The node's clock ----

QDateTime NodeWatcher::nodeClock(const NodeInfo& record)
{
    return QDateTime::fromSecsSinceEpoch(nodeClockSeconds(record), Qt::UTC);
}

bool NodeWatcher::hasReportedStatus() const
{
    return liveRecord().statusReceived;
}

bool NodeWatcher::isClockInSync(std::int64_t toleranceSeconds) const
{
    const __int128 difference =
        __int128(nodeClockSeconds(liveRecord())) - QDateTime::currentSecsSinceEpoch();
    const __int128 distance = difference < 0 ? -difference : difference;
    return distance <= toleranceSeconds;
}

QDateTime NodeWatcher::nodeLocalTime() const
{
    const NodeInfo record = liveRecord();
    return nodeClock(record).addSecs(std::int64_t(record.status.utcOffsetMinutes) * 60);
}

QDateTime NodeWatcher::toNodeLocalTime(const QDateTime& time) const
{
    return time.addSecs(std::int64_t(liveRecord().status.utcOffsetMinutes) * 60);
}

QString NodeWatcher::nodeLocalTimeText() const
{
    return formatNodeTime(nodeLocalTime());
}

QString NodeWatcher::localClockAsNodeTimeText() const
{
    return formatNodeTime(toNodeLocalTime(QDateTime::currentDateTimeUtc()));
}

QString NodeWatcher::formatNodeTime(const QDateTime& time) const
{
    const QString zone = zoneText(liveRecord().status.utcOffsetMinutes);
    return formatDate(time.date()) + QLatin1Char(' ') + formatTime(time.time()) +
           QStringLiteral(" (") + zone + QLatin1Char(')');
}

QString NodeWatcher::timeFormat()
{
    return QLocale().timeFormat(QLocale::LongFormat).remove(QLatin1Char('t')).trimmed();
}

QString NodeWatcher::formatDate(const QDate& date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString NodeWatcher::formatTime(const QTime& time)
{
    return QLocale().toString(time, timeFormat());
}
