#include "network/node_rdm_universe_comms.h"

#include "network/node_controller.h"

NodeRdmUniverseComms::NodeRdmUniverseComms(NodeController& nodes)
    : m_nodes(&nodes), m_watcher(&nodes)
{
    Rdm::registerMetaTypes();
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, &RdmUniverseCommsInterface::nodeChanged);
    connect(&nodes, &NodeController::rdmDeviceFound, this, &NodeRdmUniverseComms::onRdmDeviceFound);
    connect(&nodes, &NodeController::rdmParamDescriptionUpdated, this,
            &NodeRdmUniverseComms::onParamDescriptionUpdated);
}

NodeRdmUniverseComms::~NodeRdmUniverseComms() = default;

bool NodeRdmUniverseComms::startDiscovery()
{
    if (!universeKey.isValid() || !m_nodes)
        return false;
    return m_nodes->setRdmDiscovery(m_watcher.nodeKey(), universeKey, true);
}

bool NodeRdmUniverseComms::stopDiscovery()
{
    return m_nodes && m_nodes->setRdmDiscovery(m_watcher.nodeKey(), universeKey, false);
}

void NodeRdmUniverseComms::setNode(std::uint8_t deviceType, const QString& serial)
{
    m_watcher.setNodeKey(NodeKey(deviceType, serial));
}

bool NodeRdmUniverseComms::identify(const Rdm::DeviceId& uid, bool on)
{
    return m_nodes && m_nodes->setRdmIdentify(m_watcher.nodeKey(), universeKey, uid, on);
}

bool NodeRdmUniverseComms::setStartAddress(const Rdm::DeviceId& uid, unsigned address)
{
    const unsigned rdmAddress = address + 1;
    if (m_nodes)
        m_nodes->setRdmStartAddress(m_watcher.nodeKey(), universeKey, uid,
                                    std::uint16_t(rdmAddress));
    emit deviceStartAddressChanged(uid, rdmAddress);
    return true;
}

bool NodeRdmUniverseComms::setPersonality(const Rdm::DeviceId& uid, unsigned personality)
{
    if (m_nodes)
        m_nodes->setRdmPersonality(m_watcher.nodeKey(), universeKey, uid,
                                   std::uint16_t(personality));
    emit devicePersonalityChanged(uid, personality);
    return true;
}

QString NodeRdmUniverseComms::personalityDescription(const Rdm::DeviceVariant& variant,
                                                     unsigned personality) const
{
    const QString text = cachedText(
        {variant, Rdm::DescriptionKey::personalityDescription, std::uint8_t(personality)});
    return text.isNull() ? QString::number(personality) : text;
}

QString NodeRdmUniverseComms::modelDescription(const Rdm::DeviceVariant& variant) const
{
    return cachedText({variant, Rdm::DescriptionKey::modelDescription, std::nullopt});
}

void NodeRdmUniverseComms::onRdmDeviceFound(const NodeKey& key, const Rdm::UniverseKey& universe,
                                            const Rdm::DeviceInfo& info)
{
    // An interface without a universe hears nothing, even a report that names none either.
    if (key == m_watcher.nodeKey() && universeKey.isValid() && universe == universeKey)
        emit deviceDiscovered(info);
}

void NodeRdmUniverseComms::onParamDescriptionUpdated(const Rdm::DescriptionKey& key,
                                                     const QByteArray& bytes)
{
    // Only the texts this cache answers for are kept.
    if (key.parameter != Rdm::DescriptionKey::modelDescription &&
        key.parameter != Rdm::DescriptionKey::personalityDescription)
        return;
    auto found = m_descriptions.find(key);
    if (found != m_descriptions.end() && found->second == bytes)
        return;
    if (found == m_descriptions.end()) {
        found = m_descriptions.emplace(key, QByteArray()).first;
        m_descriptionOrder.push_back(key);
    }
    m_descriptionBytes += bytes.size() - found->second.size();
    found->second = bytes;
    // The oldest go first; the text just stored stays.
    while ((m_descriptions.size() > descriptionLimit || m_descriptionBytes > descriptionBytes) &&
           m_descriptionOrder.size() > 1) {
        if (m_descriptionOrder.front() == key) {
            m_descriptionOrder.pop_front();
            m_descriptionOrder.push_back(key);
            continue;
        }
        const auto oldest = m_descriptions.find(m_descriptionOrder.front());
        m_descriptionBytes -= oldest->second.size();
        m_descriptions.erase(oldest);
        m_descriptionOrder.pop_front();
    }
    if (key.parameter == Rdm::DescriptionKey::modelDescription)
        emit deviceModelDescriptionChanged(key.variant);
    // Without a personality number the text cannot be signalled; it stays cached.
    else if (key.parameter == Rdm::DescriptionKey::personalityDescription && key.personality)
        emit devicePersonalityDescriptionChanged(key.variant, *key.personality);
}

QString NodeRdmUniverseComms::cachedText(const Rdm::DescriptionKey& key) const
{
    const auto found = m_descriptions.find(key);
    if (found == m_descriptions.end())
        return QString();
    const QByteArray& bytes = found->second;
    const int end = bytes.indexOf('\0');
    return QString::fromLatin1(bytes.constData(), end < 0 ? bytes.size() : end);
}
