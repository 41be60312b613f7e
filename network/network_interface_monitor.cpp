#include "network/network_interface_monitor.h"

#include "protocols/network_scope.h"

#include <QNetworkInterface>

namespace {

bool isUsableEntry(const QNetworkAddressEntry& entry)
{
    return entry.ip().protocol() == QAbstractSocket::IPv4Protocol && !entry.ip().isLoopback();
}

quint32 prefixMask(int prefixLength)
{
    if (prefixLength <= 0)
        return 0;
    if (prefixLength >= 32)
        return 0xFFFFFFFFu;
    return ~((quint32(1) << (32 - prefixLength)) - 1);
}

} // namespace

NetworkInterfaceMonitor::NetworkInterfaceMonitor(InterfaceSource source)
    : m_source(std::move(source))
{
}

std::vector<NetworkInterfaceMonitor::Interface> NetworkInterfaceMonitor::systemInterfaces()
{
    std::vector<Interface> result;
    if (NetworkScope::isConfined())
        return result;
    for (const QNetworkInterface& system : QNetworkInterface::allInterfaces()) {
        const auto flags = system.flags();
        Interface entry;
        entry.index = system.index();
        entry.usable = flags.testFlag(QNetworkInterface::IsUp) &&
                       flags.testFlag(QNetworkInterface::CanMulticast);
        entry.addresses = system.addressEntries();
        result.push_back(std::move(entry));
    }
    return result;
}

void NetworkInterfaceMonitor::setCallback(StateCallback callback)
{
    m_callback = std::move(callback);
    poll();
}

void NetworkInterfaceMonitor::poll()
{
    std::map<int, bool> confirmed;
    for (const auto& [index, recorded] : m_addresses)
        confirmed[index] = false;
    if (m_source) {
        for (const Interface& networkInterface : m_source()) {
            if (networkInterface.usable)
                consider(networkInterface, confirmed);
        }
    }
    for (const auto& [index, isConfirmed] : confirmed) {
        if (isConfirmed)
            continue;
        const auto found = m_addresses.find(index);
        if (found == m_addresses.end())
            continue;
        const Recorded recorded = found->second;
        m_addresses.erase(found);
        m_subnets.erase(index);
        if (m_callback)
            m_callback(Removed, index, recorded.address, recorded.prefixLength);
    }
}

void NetworkInterfaceMonitor::clear()
{
    m_subnets.clear();
    m_addresses.clear();
    m_callback = nullptr;
}

bool NetworkInterfaceMonitor::subnetTaken(const Subnet& subnet) const
{
    for (const auto& [index, taken] : m_subnets) {
        if (taken == subnet)
            return true;
    }
    return false;
}

void NetworkInterfaceMonitor::consider(const Interface& networkInterface,
                                       std::map<int, bool>& confirmed)
{
    const int index = networkInterface.index;
    for (const QNetworkAddressEntry& entry : networkInterface.addresses) {
        if (!isUsableEntry(entry))
            continue;
        const int prefixLength = entry.prefixLength();
        const auto known = m_addresses.find(index);
        if (known != m_addresses.end()) {
            if (known->second.address == entry.ip() && known->second.prefixLength == prefixLength)
                confirmed[index] = true;
            continue;
        }
        const Subnet subnet{entry.ip().toIPv4Address() & prefixMask(prefixLength), prefixLength};
        if (subnetTaken(subnet))
            continue;
        if (m_callback && m_callback(Added, index, entry.ip(), prefixLength)) {
            m_subnets[index] = subnet;
            m_addresses[index] = Recorded{entry.ip(), prefixLength};
            // Recorded during this poll: not to be reported removed by it.
            confirmed[index] = true;
        }
        return;
    }
}
