// One universe of one controller as an RDM bus, through the node controller's RDM relay: it
// starts and stops discovery on the universe, identifies devices and sets their start addresses
// and personalities, passes on the device reports of its own controller and universe, and
// caches the model and personality description texts that any controller reports (at most
// descriptionLimit of them and descriptionBytes in all, the oldest forgotten first, since a
// controller can report any number of device variants). The node controller service's
// factory makes it for the RDM device list and discovery, which share it through a shared
// pointer. Main thread only.
#pragma once

#include "network/node_watcher.h"
#include "protocols/rdm_universe_comms_interface.h"

#include "model/node_key.h"

#include <QByteArray>
#include <QPointer>

#include <cstddef>
#include <deque>
#include <map>

class NodeController;

class NodeRdmUniverseComms : public RdmUniverseCommsInterface
{
    Q_OBJECT

public:
    // Bounds of the description cache: entries, and the bytes of all their texts.
    static constexpr std::size_t descriptionLimit = 4096;
    static constexpr qint64 descriptionBytes = 1024 * 1024;

    explicit NodeRdmUniverseComms(NodeController& nodes);
    ~NodeRdmUniverseComms() override;

    // The controller followed; its key selects the node of every request.
    NodeWatcher& watcher() { return m_watcher; }
    const NodeWatcher& watcher() const { return m_watcher; }

    // Starts discovery on the universe; false, sending nothing, for an invalid universe key.
    bool startDiscovery();
    // Stops discovery on the universe, whatever the key.
    bool stopDiscovery();

    void setNode(std::uint8_t deviceType, const QString& serial) override;
    bool identify(const Rdm::DeviceId& uid, bool on) override;
    // Sends address + 1 and signals it; true whether or not the request could be sent.
    bool setStartAddress(const Rdm::DeviceId& uid, unsigned address) override;
    bool setPersonality(const Rdm::DeviceId& uid, unsigned personality) override;
    // The cached text, else the personality number in decimal.
    QString personalityDescription(const Rdm::DeviceVariant& variant,
                                   unsigned personality) const override;
    // The cached text, else a null text.
    QString modelDescription(const Rdm::DeviceVariant& variant) const override;
    // How many texts and bytes the cache holds.
    std::size_t cachedDescriptions() const { return m_descriptions.size(); }
    qint64 cachedDescriptionBytes() const { return m_descriptionBytes; }

    // The node controller's reports.
    void onRdmDeviceFound(const NodeKey& key, const Rdm::UniverseKey& universe,
                          const Rdm::DeviceInfo& info);
    void onParamDescriptionUpdated(const Rdm::DescriptionKey& key, const QByteArray& bytes);

private:
    // The stored bytes up to the first zero as Latin-1; null without an entry.
    QString cachedText(const Rdm::DescriptionKey& key) const;

    QPointer<NodeController> m_nodes;
    NodeWatcher m_watcher;
    std::map<Rdm::DescriptionKey, QByteArray> m_descriptions;
    // The cached keys, oldest first.
    std::deque<Rdm::DescriptionKey> m_descriptionOrder;
    qint64 m_descriptionBytes = 0;
};
