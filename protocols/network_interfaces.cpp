#include "protocols/network_interfaces.h"

#include "protocols/network_scope.h"

#include <QRandomGenerator>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

// The port of the link-local probe's connect; nothing is ever sent to it.
constexpr uint16_t linkLocalProbePort = 9;

struct InterfaceTable
{
    std::mutex mutex;
    std::map<int32_t, NetworkInterfaces::Entry> entries;
    int queryFd = -1;
    bool initialised = false;
};

InterfaceTable& interfaceTable()
{
    static InterfaceTable instance;
    return instance;
}

// The system's interface address list, freed with the holder.
class InterfaceAddressList
{
public:
    InterfaceAddressList()
    {
        if (getifaddrs(&m_list) != 0)
            m_list = nullptr;
    }
    ~InterfaceAddressList()
    {
        if (m_list)
            freeifaddrs(m_list);
    }
    InterfaceAddressList(const InterfaceAddressList&) = delete;
    InterfaceAddressList& operator=(const InterfaceAddressList&) = delete;

    bool isValid() const { return m_list != nullptr; }
    const ifaddrs* first() const { return m_list; }

private:
    ifaddrs* m_list = nullptr;
};

uint32_t ipv4Of(const sockaddr* address)
{
    if (!address || address->sa_family != AF_INET)
        return 0;
    sockaddr_in in;
    std::memcpy(&in, address, sizeof in);
    return ntohl(in.sin_addr.s_addr);
}

bool isInterfaceIpv4(const ifaddrs* item)
{
    return item->ifa_addr && item->ifa_addr->sa_family == AF_INET &&
           (item->ifa_flags & IFF_LOOPBACK) == 0;
}

// The fields of an entry that the system may change while the program runs.
void readLiveFields(const ifaddrs* item, NetworkInterfaces::Entry& entry)
{
    entry.upAndRunning = (item->ifa_flags & IFF_UP) && (item->ifa_flags & IFF_RUNNING);
    entry.address = ipv4Of(item->ifa_addr);
    entry.netmask = ipv4Of(item->ifa_netmask);
}

std::map<QString, NetworkInterfaces::HardwareAddress>
hardwareAddressesByName(const InterfaceAddressList& list)
{
    std::map<QString, NetworkInterfaces::HardwareAddress> result;
    for (const ifaddrs* item = list.first(); item; item = item->ifa_next) {
        if (!item->ifa_addr || item->ifa_addr->sa_family != AF_PACKET)
            continue;
        sockaddr_ll link;
        std::memcpy(&link, item->ifa_addr, sizeof link);
        NetworkInterfaces::HardwareAddress address{};
        std::memcpy(address.data(), link.sll_addr, std::min<size_t>(link.sll_halen, 6));
        result.emplace(QString::fromLocal8Bit(item->ifa_name), address);
    }
    return result;
}

// Callers hold the table's mutex from here on.

NetworkInterfaces::Entry* findEntry(int32_t index)
{
    auto& entries = interfaceTable().entries;
    auto it = entries.find(index);
    return it == entries.end() ? nullptr : &it->second;
}

void updateEntryFromSystem(NetworkInterfaces::Entry& entry)
{
    const InterfaceAddressList list;
    for (const ifaddrs* item = list.first(); item; item = item->ifa_next) {
        if (isInterfaceIpv4(item) && QString::fromLocal8Bit(item->ifa_name) == entry.name) {
            readLiveFields(item, entry);
            return;
        }
    }
}

// The entry after a refresh from the system; an index not in the table gives zeros.
NetworkInterfaces::Entry updatedEntry(int32_t index, bool* found = nullptr)
{
    NetworkInterfaces::Entry* entry = findEntry(index);
    if (found)
        *found = entry != nullptr;
    if (!entry)
        return NetworkInterfaces::Entry{};
    updateEntryFromSystem(*entry);
    return *entry;
}

QString entryDisplayText(const NetworkInterfaces::Entry& entry)
{
    QString text =
        QLatin1Char('[') + ipv4ToString(entry.address) + QLatin1String("] ") + entry.name;
    if (!entry.description.isEmpty())
        text += QLatin1String(", ") + entry.description;
    return text;
}

bool probeLinkLocal(const ifaddrs* item)
{
    sockaddr_in6 target;
    std::memcpy(&target, item->ifa_addr, sizeof target);
    const quint32 high = QRandomGenerator::global()->generate();
    const quint32 low = QRandomGenerator::global()->generate();
    std::memcpy(target.sin6_addr.s6_addr + 8, &high, sizeof high);
    std::memcpy(target.sin6_addr.s6_addr + 12, &low, sizeof low);
    target.sin6_port = htons(linkLocalProbePort);
    target.sin6_scope_id = if_nametoindex(item->ifa_name);
    const int fd = socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    ::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target);
    ::close(fd);
    return true;
}

} // namespace

bool NetworkInterfaces::refresh(bool addNewOnly)
{
    InterfaceTable& table = interfaceTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (table.initialised && !addNewOnly)
        return true;
    if (table.queryFd < 0) {
        table.queryFd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (table.queryFd < 0)
            return false;
    }
    table.initialised = true;
    if (NetworkScope::isConfined())
        return true;
    const InterfaceAddressList list;
    if (!list.isValid())
        return true;
    const auto hardware = hardwareAddressesByName(list);
    for (const ifaddrs* item = list.first(); item; item = item->ifa_next) {
        if (!isInterfaceIpv4(item))
            continue;
        Entry entry;
        entry.name = QString::fromLocal8Bit(item->ifa_name);
        entry.index = int32_t(if_nametoindex(item->ifa_name));
        if (entry.index == 0) // an address label without an interface of its own
            continue;
        readLiveFields(item, entry);
        const auto mac = hardware.find(entry.name);
        if (mac != hardware.end())
            entry.hardwareAddress = mac->second;
        table.entries.emplace(entry.index, entry);
    }
    return true;
}

void NetworkInterfaces::clear()
{
    InterfaceTable& table = interfaceTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (table.queryFd >= 0)
        ::close(table.queryFd);
    table.queryFd = -1;
    table.entries.clear();
    table.initialised = false;
}

std::vector<int32_t> NetworkInterfaces::indexes()
{
    InterfaceTable& table = interfaceTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    std::vector<int32_t> result;
    for (const auto& item : table.entries)
        result.push_back(item.first);
    return result;
}

bool NetworkInterfaces::contains(int32_t index)
{
    std::lock_guard<std::mutex> lock(interfaceTable().mutex);
    return findEntry(index) != nullptr;
}

void NetworkInterfaces::updateEntry(Entry& entry)
{
    std::lock_guard<std::mutex> lock(interfaceTable().mutex);
    updateEntryFromSystem(entry);
}

bool NetworkInterfaces::isUp(int32_t index)
{
    std::lock_guard<std::mutex> lock(interfaceTable().mutex);
    return updatedEntry(index).upAndRunning;
}

uint32_t NetworkInterfaces::getInterfaceIpAddress(int32_t index)
{
    std::lock_guard<std::mutex> lock(interfaceTable().mutex);
    return updatedEntry(index).address;
}

uint32_t NetworkInterfaces::getInterfaceNetmask(int32_t index)
{
    std::lock_guard<std::mutex> lock(interfaceTable().mutex);
    return updatedEntry(index).netmask;
}

uint32_t NetworkInterfaces::getInterfaceGateway(int32_t index)
{
    std::lock_guard<std::mutex> lock(interfaceTable().mutex);
    return updatedEntry(index).gateway;
}

uint32_t NetworkInterfaces::broadcastAddress(int32_t index)
{
    std::lock_guard<std::mutex> lock(interfaceTable().mutex);
    const Entry entry = updatedEntry(index);
    return entry.address | ~entry.netmask;
}

bool NetworkInterfaces::isOnSubnet(uint32_t address, int32_t index)
{
    std::lock_guard<std::mutex> lock(interfaceTable().mutex);
    const Entry entry = updatedEntry(index);
    return (address & entry.netmask) == (entry.address & entry.netmask);
}

bool NetworkInterfaces::hasValidGateway(int32_t index)
{
    std::lock_guard<std::mutex> lock(interfaceTable().mutex);
    const Entry entry = updatedEntry(index);
    return Ipv4::isValidGateway(entry.address, entry.netmask, entry.gateway);
}

NetworkInterfaces::HardwareAddress NetworkInterfaces::hardwareAddress(int32_t index)
{
    std::lock_guard<std::mutex> lock(interfaceTable().mutex);
    const Entry* entry = findEntry(index);
    return entry ? entry->hardwareAddress : HardwareAddress{};
}

std::vector<NetworkInterfaces::HardwareAddress> NetworkInterfaces::hardwareAddresses()
{
    InterfaceTable& table = interfaceTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    std::vector<HardwareAddress> result;
    for (const auto& item : table.entries)
        result.push_back(item.second.hardwareAddress);
    return result;
}

int32_t NetworkInterfaces::findByHardwareAddress(const HardwareAddress& address)
{
    InterfaceTable& table = interfaceTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    for (const auto& item : table.entries) {
        if (item.second.hardwareAddress == address)
            return item.first;
    }
    return -1;
}

bool NetworkInterfaces::displayText(int32_t index, QString* text)
{
    std::lock_guard<std::mutex> lock(interfaceTable().mutex);
    bool found = false;
    const Entry entry = updatedEntry(index, &found);
    if (!found)
        return false;
    if (text)
        *text = entryDisplayText(entry);
    return true;
}

int32_t NetworkInterfaces::findByDisplayText(const QString& text)
{
    InterfaceTable& table = interfaceTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    const QByteArray wanted = text.toUtf8();
    for (auto& item : table.entries) {
        updateEntryFromSystem(item.second);
        if (entryDisplayText(item.second).toUtf8() == wanted)
            return item.first;
    }
    return -1;
}

int NetworkInterfaces::probeIPv6LinkLocal()
{
    if (NetworkScope::isConfined())
        return 0;
    const InterfaceAddressList list;
    int probed = 0;
    for (const ifaddrs* item = list.first(); item; item = item->ifa_next) {
        if (!item->ifa_addr || item->ifa_addr->sa_family != AF_INET6 ||
            (item->ifa_flags & IFF_BROADCAST) == 0)
            continue;
        sockaddr_in6 address;
        std::memcpy(&address, item->ifa_addr, sizeof address);
        if (IN6_IS_ADDR_LINKLOCAL(&address.sin6_addr) && probeLinkLocal(item))
            ++probed;
    }
    return probed;
}
