#include "network/node_configuration_checklist.h"

#include "network/node_watcher.h"

NodeConfigurationChecklist::NodeConfigurationChecklist(NodeWatcher* watcher) : m_watcher(watcher)
{
    connect(watcher, &NodeWatcher::nodeKeyChanged, this, [this] { onNodeKeyChanged(); });
    connect(watcher, &NodeWatcher::nodeChanged, this, [this] { onNodeChanged(); });
}

NodeConfigurationChecklist::~NodeConfigurationChecklist() = default;

std::uint32_t NodeConfigurationChecklist::pendingSteps() const
{
    if (!m_watcher->isLocal())
        return 0;
    std::uint32_t steps = 0;
    if (!m_watcher->isUsable())
        steps |= InitialiseSecurity;
    if (!m_watcher->isOnCorrectNetwork())
        steps |= FixNetworkSettings;
    if (!m_watcher->hasMatchingFirmware())
        steps |= ReloadFirmware;
    return steps;
}

void NodeConfigurationChecklist::onNodeKeyChanged()
{
    const bool watched = !m_watcher->nodeKey().isEmpty();
    m_needed = m_remaining = watched ? pendingSteps() : 0;
    m_current = 0;
    emit stateChanged();
}

void NodeConfigurationChecklist::onNodeChanged()
{
    if (m_watcher->isOnline() && (pendingSteps() & m_current) == 0)
        m_remaining &= ~m_current;
    emit stateChanged();
}

std::uint32_t NodeConfigurationChecklist::nextStep() const
{
    const std::uint32_t left = m_needed & m_remaining;
    return left & (~left + 1);
}

bool NodeConfigurationChecklist::canDoNextStep() const
{
    switch (nextStep()) {
    case 0:
        return true;
    case InitialiseSecurity:
    case FixNetworkSettings:
        return m_watcher->isOnline();
    case ReloadFirmware:
        return m_watcher->isOnCorrectNetwork();
    default:
        return true;
    }
}

bool NodeConfigurationChecklist::isReady() const
{
    if (m_watcher->nodeKey().isEmpty())
        return true;
    if (m_watcher->isLocal() && m_watcher->isOnCorrectNetwork() &&
        m_watcher->hasMatchingFirmware() && m_watcher->isUsable())
        return true;
    return m_watcher->hasRemoteSiteId();
}
