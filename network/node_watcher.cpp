#include "network/node_watcher.h"

#include "protocols/device_types.h"

namespace {

constexpr std::uint32_t wrongNetworkFlag = 0x1;
constexpr std::uint32_t incompatibleFirmwareFlag = 0x2;
constexpr std::uint32_t holdsOverridesFlag = 0x10;

} // namespace

NodeWatcher::NodeWatcher() = default;

NodeWatcher::~NodeWatcher() = default;

void NodeWatcher::setNodeKey(const NodeKey& key)
{
    if (key == m_key)
        return;
    m_key = key;
    // Nothing known of the settings of the node now followed.
    m_displaySettings = DisplaySettings();
    refreshRecord();
    onNodeKeyChanged();
    emit nodeKeyChanged(m_key);
    emit nodeChanged();
}

void NodeWatcher::onNodeKeyChanged() {}

void NodeWatcher::setSource(Source source)
{
    m_source = std::move(source);
    refreshRecord();
    emit nodeChanged();
}

void NodeWatcher::onNodeEvent(const NodeKey& key)
{
    if (key.isEmpty() || key != m_key)
        return;
    refreshRecord();
    emit nodeChanged();
}

void NodeWatcher::refreshRecord()
{
    const bool known = !m_key.isEmpty() && m_source.known && m_source.known(m_key);
    m_known = known;
    m_record = known && m_source.record ? m_source.record(m_key) : NodeInfo();
    m_firmwareMatches = known && (m_record.flags & incompatibleFirmwareFlag) == 0;
    m_networkCorrect = known && (m_record.flags & wrongNetworkFlag) == 0;
}

QString NodeWatcher::displayNameWithSerial() const
{
    const QString name = deviceTypeName(m_key.deviceType, m_record.variant, false);
    return name + QStringLiteral(" (") + m_key.serial + QLatin1Char(')');
}

bool NodeWatcher::hasRemoteSiteId() const
{
    return !m_record.remoteDeviceId.isNull();
}

bool NodeWatcher::hasUnappliedOverrides(const QUuid& projectUuid) const
{
    if (!m_known)
        return false;
    if ((m_record.status.statusFlags & holdsOverridesFlag) == 0)
        return false;
    if (m_record.status.projectUuid.isNull() || m_record.status.projectUuid != projectUuid)
        return false;
    return !(m_source.overridesApplied && m_source.overridesApplied(m_key));
}

bool NodeWatcher::isAuthenticated() const
{
    return m_known && m_source.authenticated && m_source.authenticated(m_key);
}

bool NodeWatcher::isLocal() const
{
    return !m_record.reachAddress.ip().isNull();
}

bool NodeWatcher::isOnline() const
{
    return m_known && m_record.isOnline();
}

bool NodeWatcher::isTestPatternActive() const
{
    return m_record.status.testPattern != 0;
}

int NodeWatcher::userCount() const
{
    return int(m_record.status.userAccounts.size());
}

std::vector<NodeWatcher::User> NodeWatcher::userDatabase() const
{
    if (m_key.isEmpty() || !m_source.users)
        return {};
    return m_source.users(m_key);
}
