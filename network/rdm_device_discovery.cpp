#include "network/rdm_device_discovery.h"

#include "network/node_rdm_universe_comms.h"
#include "network/node_watcher.h"

#include <QTimer>

namespace {

constexpr std::uint16_t artNetKind = 4;
constexpr std::uint64_t uidSpace = 0xFFFFFFFFFFFFull;

// The UID's place in the 48-bit space of manufacturer and device, in whole percent.
unsigned uidProgress(const Rdm::DeviceId& uid)
{
    const std::uint64_t position = std::uint64_t(uid.manufacturer) << 32 | uid.device;
    return unsigned(position * 100 / uidSpace);
}

} // namespace

RdmDeviceDiscovery::RdmDeviceDiscovery(QObject* parent)
    : QObject(parent), m_watchdog(new QTimer(this))
{
    Rdm::registerMetaTypes();
    qRegisterMetaType<RdmDeviceDiscovery::Status>("RdmDeviceDiscovery::Status");
    m_watchdog->setSingleShot(true);
    connect(m_watchdog, &QTimer::timeout, this, &RdmDeviceDiscovery::onWatchdogExpired);
}

RdmDeviceDiscovery::~RdmDeviceDiscovery() = default;

void RdmDeviceDiscovery::setCommsInterface(std::shared_ptr<RdmUniverseCommsInterface> comms)
{
    std::shared_ptr<NodeRdmUniverseComms> node =
        std::dynamic_pointer_cast<NodeRdmUniverseComms>(std::move(comms));
    if (node == m_comms)
        return;
    if (m_comms) {
        if (m_status == Discovering)
            finishRun(true);
        disconnect(m_comms.get(), nullptr, this, nullptr);
    }
    m_takesLateReports = false;
    m_comms = std::move(node);
    if (m_comms) {
        connect(m_comms.get(), &RdmUniverseCommsInterface::nodeChanged, this,
                &RdmDeviceDiscovery::updateStatus);
        connect(m_comms.get(), &RdmUniverseCommsInterface::deviceDiscovered, this,
                &RdmDeviceDiscovery::onDeviceDiscovered);
    }
    updateStatus();
}

void RdmDeviceDiscovery::startDiscovery()
{
    if (m_status != Ready || !m_comms->startDiscovery())
        return;
    m_timedOut = false;
    m_takesLateReports = false;
    m_status = Discovering;
    emit statusChanged(m_status);
    m_watchdog->setInterval(m_comms->universeKey.kind == artNetKind ? artNetWatchdogMilliseconds
                                                                    : watchdogMilliseconds);
    m_watchdog->start();
    emit discoveryProgress(0);
}

void RdmDeviceDiscovery::onTimeout()
{
    if (m_status == Discovering)
        finishRun(true);
}

void RdmDeviceDiscovery::onWatchdogExpired()
{
    if (m_status != Discovering)
        return;
    // Set before the run ends, so that whoever waits for the end sees why.
    m_timedOut = true;
    finishRun(true);
    m_takesLateReports = m_status == Ready;
}

void RdmDeviceDiscovery::updateStatus()
{
    const Status next = evaluatedStatus();
    if (next == m_status)
        return;
    if (next < Ready)
        m_takesLateReports = false;
    m_status = next;
    emit statusChanged(m_status);
}

RdmDeviceDiscovery::Status RdmDeviceDiscovery::evaluatedStatus() const
{
    if (!m_comms || m_comms->watcher().nodeKey().isEmpty())
        return NoController;
    const NodeWatcher& node = m_comms->watcher();
    if (!node.isOnline())
        return Offline;
    if (!node.isLocal() || !node.hasMatchingFirmware() || !node.isOnCorrectNetwork())
        return Unavailable;
    if (!node.isAuthenticated())
        return NotAuthenticated;
    return m_status == Discovering ? Discovering : Ready;
}

void RdmDeviceDiscovery::onDeviceDiscovered(const Rdm::DeviceInfo& info)
{
    if (m_status != Discovering) {
        if (m_takesLateReports && m_status == Ready)
            takeLateReport(info);
        return;
    }
    if (info.uid.manufacturer != Rdm::DeviceId::broadcastManufacturer)
        emit deviceDiscovered(info);
    const unsigned progress = uidProgress(info.uid);
    // Only the broadcast UID reaches 100: the controller has finished by itself.
    if (progress >= 100) {
        finishRun(false);
        return;
    }
    m_watchdog->start();
    emit discoveryProgress(progress);
}

void RdmDeviceDiscovery::takeLateReport(const Rdm::DeviceInfo& info)
{
    if (info.uid.manufacturer != Rdm::DeviceId::broadcastManufacturer)
        emit deviceDiscovered(info);
    else if (uidProgress(info.uid) >= 100)
        m_takesLateReports = false;
}

void RdmDeviceDiscovery::finishRun(bool sendStop)
{
    if (sendStop)
        m_comms->stopDiscovery();
    m_status = Finished;
    updateStatus();
    m_watchdog->stop();
    emit discoveryProgress(100);
}
