#include "helpers/rdm_discovery_device_interface.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "network/node_rdm_universe_comms.h"
#include "network/node_watcher.h"
#include "network/rdm_device_discovery.h"

#include "models/rdm_device_model.h"

#include "output/universe_display_texts.h"

#include "appengine/tovik_app_engine.h"

#include "model/rdm_universe_key_from_address.h"

#include "zelkor_core/progress_handler.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace {

constexpr std::uint8_t rdmControllerType = 7;
constexpr std::uint8_t rdmTextBrand = 6;

QObject& rdmNodesObject(TovikAppEngine& engine, QObject& fallback)
{
    if (NodeController* nodes = engineNodeController(engine))
        return *nodes;
    return fallback;
}

} // namespace

RdmDiscoveryDeviceInterface::RdmDiscoveryDeviceInterface(TovikAppEngine& engine,
                                                         const UniverseAddress& address)
    : m_library(engine.fixtureLibrary()), m_discovery(new RdmDeviceDiscovery(this)),
      m_address(address),
      m_deviceModel(new RdmDeviceModel(Rdm::universeKeyFromAddress(address), m_library,
                                       rdmNodesObject(engine, *this), this))
{
    if (!dynamic_cast<NodeRdmUniverseComms*>(m_deviceModel->commsInterface().get()))
        m_fallbackWatcher = std::make_unique<NodeWatcher>(engineNodeController(engine));
    m_discovery->setCommsInterface(m_deviceModel->commsInterface());
    connect(m_discovery, &RdmDeviceDiscovery::statusChanged, this,
            [this] { emit canDiscoverChanged(canDiscover()); });
    connect(m_discovery, &RdmDeviceDiscovery::deviceDiscovered, m_deviceModel,
            &RdmDeviceModel::addDevice);
    // A report that arrives after its run ended on the watchdog is taken as the run's own.
    connect(m_discovery, &RdmDeviceDiscovery::deviceDiscovered, this, [this] {
        if (m_discovery->status() == RdmDeviceDiscovery::Discovering)
            return;
        m_deviceModel->refreshFixtures();
        m_deviceModel->rebuildOccupancy();
    });
}

RdmDiscoveryDeviceInterface::~RdmDiscoveryDeviceInterface() = default;

bool RdmDiscoveryDeviceInterface::setControllerSerial(const QString& serial)
{
    const NodeKey key(rdmControllerType, serial);
    const NodeKey current = watcher().nodeKey();
    if (current.deviceType == key.deviceType && current.serial == key.serial)
        return false;
    m_deviceModel->setNode(key);
    if (m_fallbackWatcher)
        m_fallbackWatcher->setNodeKey(key);
    m_discovery->updateStatus();
    return true;
}

const NodeWatcher& RdmDiscoveryDeviceInterface::watcher() const
{
    if (m_fallbackWatcher)
        return *m_fallbackWatcher;
    return static_cast<NodeRdmUniverseComms&>(*m_deviceModel->commsInterface()).watcher();
}

NodeWatcher& RdmDiscoveryDeviceInterface::nodeWatcher()
{
    return const_cast<NodeWatcher&>(watcher());
}

bool RdmDiscoveryDeviceInterface::isAuthenticated() const
{
    return watcher().isAuthenticated();
}

bool RdmDiscoveryDeviceInterface::canDiscover() const
{
    return m_discovery->status() == RdmDeviceDiscovery::Ready;
}

void RdmDiscoveryDeviceInterface::discover(ProgressHandler& progress)
{
    progress.beginStage(0);
    progress.setText(tr("Searching on %1 of %2")
                         .arg(universeDescription(m_address, false, rdmTextBrand),
                              watcher().displayNameWithSerial()));
    unsigned percent = 0;
    const auto showCount = [&] {
        const int n = m_deviceModel->rowCount();
        progress.setDetail(n == 0 ? tr("No devices discovered.")
                                  : tr("%n device(s) discovered.", nullptr, n));
    };
    const QMetaObject::Connection connection =
        connect(m_discovery, &RdmDeviceDiscovery::discoveryProgress, this, [&](unsigned value) {
            showCount();
            percent = value;
        });
    m_deviceModel->clear();
    showCount();
    m_discovery->startDiscovery();
    // A start the controller refused ends the run at once instead of waiting for a cancel.
    const bool started = m_discovery->status() == RdmDeviceDiscovery::Discovering;
    // A controller lost or logged out mid-run also ends it, keeping the devices found so far.
    const auto running = [&] {
        return m_discovery->status() == RdmDeviceDiscovery::Discovering && percent < 100;
    };
    while (started && running() && !progress.isCancelled()) {
        // Each wait ends with an event; the discovery's watchdog bounds a quiet controller.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        progress.advance(1);
    }
    if (started && progress.isCancelled() && running())
        m_discovery->onTimeout();
    m_deviceModel->refreshFixtures();
    m_deviceModel->rebuildOccupancy();
    disconnect(connection);
    progress.endStage();
}

bool RdmDiscoveryDeviceInterface::lastRunTimedOut() const
{
    return m_discovery->lastRunTimedOut();
}

const std::vector<Rdm::DeviceInfo>& RdmDiscoveryDeviceInterface::devices() const
{
    return m_deviceModel->devices();
}

bool RdmDiscoveryDeviceInterface::setStartAddress(const Rdm::DeviceId& uid, std::uint32_t address)
{
    return m_deviceModel->commsInterface()->setStartAddress(uid, address);
}
