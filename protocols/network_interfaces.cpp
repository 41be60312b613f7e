#include "protocols/network_interfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr int kListBufferSize = 4096;
constexpr int kUpdateBufferSize = 640;

struct Table
{
    std::map<int32_t, NetworkInterfaces::Entry> entries;
    int queryFd = -1;
    bool initialised = false;
};

Table& table()
{
    static Table instance;
    return instance;
}

uint32_t addressOf(const sockaddr& address)
{
    sockaddr_in in;
    std::memcpy(&in, &address, sizeof in);
    return ntohl(in.sin_addr.s_addr);
}

// The IPv4 entries of the system's interface list, at most bufferSize bytes of them.
std::vector<ifreq> listInterfaces(int fd, int bufferSize)
{
    std::vector<ifreq> result;
    if (fd < 0)
        return result;
    std::vector<char> buffer(size_t(bufferSize), 0);
    ifconf config{};
    config.ifc_len = bufferSize;
    config.ifc_buf = buffer.data();
    if (ioctl(fd, SIOCGIFCONF, &config) < 0 || config.ifc_len <= 0)
        return result;
    const size_t count = size_t(config.ifc_len) / sizeof(ifreq);
    for (size_t i = 0; i < count; ++i) {
        ifreq request;
        std::memcpy(&request, buffer.data() + i * sizeof(ifreq), sizeof request);
        if (request.ifr_addr.sa_family == AF_INET)
            result.push_back(request);
    }
    return result;
}

bool readFlags(int fd, const ifreq& entry, short* flags)
{
    ifreq request = entry;
    if (ioctl(fd, SIOCGIFFLAGS, &request) < 0)
        return false;
    *flags = request.ifr_flags;
    return true;
}

uint32_t readNetmask(int fd, const ifreq& entry)
{
    ifreq request = entry;
    if (ioctl(fd, SIOCGIFNETMASK, &request) < 0)
        return 0;
    return addressOf(request.ifr_netmask);
}

// The fields of an entry that the system may change while the program runs.
void readLiveFields(int fd, const ifreq& item, short flags, NetworkInterfaces::Entry& entry)
{
    entry.upAndRunning = (flags & IFF_UP) && (flags & IFF_RUNNING);
    entry.address = addressOf(item.ifr_addr);
    entry.netmask = readNetmask(fd, item);
}

QString nameOf(const ifreq& entry)
{
    return QString::fromLocal8Bit(entry.ifr_name, int(strnlen(entry.ifr_name, IFNAMSIZ)));
}

std::map<QString, NetworkInterfaces::HardwareAddress> hardwareAddressesByName()
{
    std::map<QString, NetworkInterfaces::HardwareAddress> result;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return result;
    for (ifaddrs* item = list; item; item = item->ifa_next) {
        if (!item->ifa_addr || item->ifa_addr->sa_family != AF_PACKET)
            continue;
        sockaddr_ll link;
        std::memcpy(&link, item->ifa_addr, sizeof link);
        NetworkInterfaces::HardwareAddress address{};
        std::memcpy(address.data(), link.sll_addr, std::min<size_t>(link.sll_halen, 6));
        result.emplace(QString::fromLocal8Bit(item->ifa_name), address);
    }
    freeifaddrs(list);
    return result;
}

NetworkInterfaces::Entry* find(int32_t index)
{
    auto it = table().entries.find(index);
    return it == table().entries.end() ? nullptr : &it->second;
}

// The entry after a refresh from the system, or null for an index not in the table.
NetworkInterfaces::Entry* updated(int32_t index)
{
    NetworkInterfaces::Entry* entry = find(index);
    if (entry)
        NetworkInterfaces::updateEntry(*entry);
    return entry;
}

// The same as a copy; an index not in the table gives an entry of zeros.
NetworkInterfaces::Entry updatedOrEmpty(int32_t index)
{
    const NetworkInterfaces::Entry* entry = updated(index);
    return entry ? *entry : NetworkInterfaces::Entry{};
}

} // namespace

bool NetworkInterfaces::refresh(bool addNewOnly)
{
    Table& t = table();
    if (t.initialised && !addNewOnly)
        return true;
    if (t.queryFd < 0) {
        t.queryFd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (t.queryFd < 0)
            return false;
    }
    t.initialised = true;
    const std::vector<ifreq> list = listInterfaces(t.queryFd, kListBufferSize);
    if (list.empty())
        return true;
    const auto hardware = hardwareAddressesByName();
    for (const ifreq& item : list) {
        short flags = 0;
        if (!readFlags(t.queryFd, item, &flags) || (flags & IFF_LOOPBACK))
            continue;
        Entry entry;
        entry.name = nameOf(item);
        entry.index = int32_t(if_nametoindex(item.ifr_name));
        if (entry.index == 0) // an address label without an interface of its own
            continue;
        readLiveFields(t.queryFd, item, flags, entry);
        const auto mac = hardware.find(entry.name);
        if (mac != hardware.end())
            entry.hardwareAddress = mac->second;
        t.entries.emplace(entry.index, entry);
    }
    return true;
}

void NetworkInterfaces::clear()
{
    Table& t = table();
    if (t.queryFd >= 0)
        ::close(t.queryFd);
    t.queryFd = -1;
    t.entries.clear();
    t.initialised = false;
}

std::vector<int32_t> NetworkInterfaces::indexes()
{
    std::vector<int32_t> result;
    for (const auto& item : table().entries)
        result.push_back(item.first);
    return result;
}

bool NetworkInterfaces::contains(int32_t index)
{
    return find(index) != nullptr;
}

void NetworkInterfaces::updateEntry(Entry& entry)
{
    const int fd = table().queryFd;
    for (const ifreq& item : listInterfaces(fd, kUpdateBufferSize)) {
        short flags = 0;
        if (!readFlags(fd, item, &flags) || (flags & IFF_LOOPBACK) || nameOf(item) != entry.name)
            continue;
        readLiveFields(fd, item, flags, entry);
        return;
    }
}

bool NetworkInterfaces::isUp(int32_t index)
{
    const Entry* entry = updated(index);
    return entry && entry->upAndRunning;
}

uint32_t NetworkInterfaces::getInterfaceIpAddress(int32_t index)
{
    const Entry* entry = updated(index);
    return entry ? entry->address : 0;
}

uint32_t NetworkInterfaces::getInterfaceNetmask(int32_t index)
{
    const Entry* entry = updated(index);
    return entry ? entry->netmask : 0;
}

uint32_t NetworkInterfaces::getInterfaceGateway(int32_t index)
{
    const Entry* entry = updated(index);
    return entry ? entry->gateway : 0;
}

uint32_t NetworkInterfaces::broadcastAddress(int32_t index)
{
    const Entry entry = updatedOrEmpty(index);
    return entry.address | ~entry.netmask;
}

bool NetworkInterfaces::isOnSubnet(uint32_t address, int32_t index)
{
    const Entry entry = updatedOrEmpty(index);
    return (address & entry.netmask) == (entry.address & entry.netmask);
}

NetworkInterfaces::HardwareAddress NetworkInterfaces::hardwareAddress(int32_t index)
{
    const Entry* entry = find(index);
    return entry ? entry->hardwareAddress : HardwareAddress{};
}

std::vector<NetworkInterfaces::HardwareAddress> NetworkInterfaces::hardwareAddresses()
{
    std::vector<HardwareAddress> result;
    for (const auto& item : table().entries)
        result.push_back(item.second.hardwareAddress);
    return result;
}

int32_t NetworkInterfaces::findByHardwareAddress(const HardwareAddress& address)
{
    for (const auto& item : table().entries) {
        if (item.second.hardwareAddress == address)
            return item.first;
    }
    return -1;
}

bool NetworkInterfaces::displayText(int32_t index, QString* text)
{
    const Entry* entry = updated(index);
    if (!entry)
        return false;
    QString result =
        QLatin1Char('[') + ipv4ToString(entry->address) + QLatin1String("] ") + entry->name;
    if (!entry->description.isEmpty())
        result += QLatin1String(", ") + entry->description;
    if (text)
        *text = result;
    return true;
}

int32_t NetworkInterfaces::findByDisplayText(const QString& text)
{
    for (int32_t index : indexes()) {
        QString candidate;
        if (displayText(index, &candidate) && candidate.toUtf8() == text.toUtf8())
            return index;
    }
    return -1;
}

QString ipv4ToString(uint32_t address)
{
    return QString::asprintf("%d.%d.%d.%d", int(address >> 24), int((address >> 16) & 0xFF),
                             int((address >> 8) & 0xFF), int(address & 0xFF));
}
