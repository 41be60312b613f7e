#include "protocols/kinet_api.h"

#include "protocols/kinet_replies.h"
#include "protocols/network_interfaces.h"
#include "protocols/network_scope.h"
#include "protocols/socket.h"

#include "zelkor_core/assertions.h"
#include "zelkor_core/clocks.h"
#include "zelkor_core/debug_print.h"
#include "zelkor_core/thread.h"
#include "zelkor_core/unicast_send_gate.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

enum KiNETSendType : uint16_t {
    DiscoverSupplies = 0x0001,
    PortTableRequest = 0x000A,
    DetailRequestV1 = 0x0201,
    DetailRequestV2 = 0x0207,
    DmxOut = 0x0101,
    PortOut = 0x0108,
    PortOutSync = 0x0109
};

constexpr std::size_t requestSize = 16;
constexpr std::size_t dmxOutHeaderSize = 21;
constexpr std::size_t portOutHeaderSize = 24;
constexpr std::size_t minimumLevelData = 24;
constexpr int32_t kinetSendTimeoutMs = 20;
constexpr int discoveryWaitMs = 1000;
constexpr int64_t discoveryProgressMs = 1000;
constexpr int64_t discoveryLengthMs = 15000;
constexpr unsigned announcementReplyDelayMs = 10;
constexpr std::size_t announcementDataLength = 512;

// The link of the process: at most one, shared by the discovery and the senders so that
// KiNETAPI::close on another thread never frees it under them. Its destructor closes the socket.
struct KiNETLink
{
    ~KiNETLink() { socket.close(); }

    uint32_t interfaceIndex = 0;
    uint32_t ownAddress = 0;
    uint32_t broadcastAddress = 0;
    bool syncEnabled = false;
    std::atomic<bool> cancelRequested{false};
    Socket socket;
    std::array<uint8_t, KiNETAPI::bufferSize> buffer{};
};

std::mutex kinetLinkMutex;
std::shared_ptr<KiNETLink> pInternals;
KiNETAPI::InterfaceQuery kinetInterfaceQuery;
std::function<int64_t()> kinetClock;

std::shared_ptr<KiNETLink> currentLink()
{
    std::lock_guard<std::mutex> lock(kinetLinkMutex);
    return pInternals;
}

// The sends other than sendPDU and sendSync need a link; without one the program stops.
std::shared_ptr<KiNETLink> requiredLink()
{
    std::shared_ptr<KiNETLink> link = currentLink();
    if (!link)
        reportAssertionFailure("Assert: 'pInternals' is FALSE", __LINE__, "kinet_api");
    return link;
}

void dropLink(const std::shared_ptr<KiNETLink>& link)
{
    std::lock_guard<std::mutex> lock(kinetLinkMutex);
    if (pInternals == link)
        pInternals.reset();
}

KiNETAPI::InterfaceState interfaceState(uint32_t index)
{
    if (kinetInterfaceQuery)
        return kinetInterfaceQuery(index);
    const auto tableIndex = int32_t(index);
    KiNETAPI::InterfaceState state;
    state.upAndRunning = NetworkInterfaces::isUp(tableIndex);
    state.address = NetworkInterfaces::getInterfaceIpAddress(tableIndex);
    state.netmask = NetworkInterfaces::getInterfaceNetmask(tableIndex);
    return state;
}

int64_t kinetNow()
{
    return kinetClock ? kinetClock() : millisecondsSinceStart();
}

void putU16(uint8_t* at, uint16_t value)
{
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

void putU32(uint8_t* at, uint32_t value)
{
    putU16(at, uint16_t(value));
    putU16(at + 2, uint16_t(value >> 16));
}

void writeHeader(KiNETLink& link, uint16_t version, uint16_t type)
{
    uint8_t* at = link.buffer.data();
    putU32(at, KiNETReplies::magic);
    putU16(at + 4, version);
    putU16(at + 6, type);
    putU32(at + 8, 0);
}

void sendOnLink(KiNETLink& link, std::size_t length, uint32_t address, bool force)
{
    if (!force && address != link.broadcastAddress && !UnicastSendGate::allows(address))
        return;
    const int64_t sent =
        link.socket.sendTo(link.buffer.data(), length, SocketAddress(address, KiNETAPI::port));
    if (sent < int64_t(length))
        _gDebugPrint("KiNETAPI::sendPDU failed %d\n", Socket::lastError());
}

// A request of 16 bytes: the header and four bytes of body.
void sendRequest(KiNETLink& link, uint16_t version, uint16_t type, const uint8_t (&body)[4],
                 uint32_t address)
{
    writeHeader(link, version, type);
    std::memcpy(link.buffer.data() + KiNETReplies::headerSize, body, sizeof body);
    sendOnLink(link, requestSize, address, true);
}

constexpr uint8_t noRequestBody[4] = {0, 0, 0, 0};
constexpr uint8_t discoverSuppliesBody[4] = {0x0A, 0x01, 0xFA, 0xFA};

void sendDetail(KiNETLink& link, uint32_t address, uint16_t version)
{
    if (version == 1)
        sendRequest(link, 1, DetailRequestV1, noRequestBody, address);
    else
        sendRequest(link, 2, DetailRequestV2, noRequestBody, address);
}

void sendLevels(KiNETLink& link, uint32_t address, uint16_t version, bool chromasicStartCode,
                uint8_t port, const uint8_t* data, std::size_t length)
{
    uint8_t* at = link.buffer.data();
    std::size_t header = 0;
    if (version == 1) {
        header = dmxOutHeaderSize;
        length = std::min(length, KiNETAPI::bufferSize - header);
        writeHeader(link, 1, DmxOut);
        at[12] = 0; // port
        at[13] = 0; // flags
        putU16(at + 14, 0);
        putU32(at + 16, 0xFFFFFFFFu);
        at[20] = 0; // start code
    } else {
        header = portOutHeaderSize;
        length = std::min(length, KiNETAPI::bufferSize - header);
        writeHeader(link, 2, PortOut);
        putU32(at + 12, 0xFFFFFFFFu);
        at[16] = port;
        at[17] = 0;
        putU16(at + 18, link.syncEnabled ? 4 : 0);
        putU16(at + 20, uint16_t(std::max(length, minimumLevelData)));
        putU16(at + 22, chromasicStartCode ? 0x0FFF : 0x0000);
    }
    if (data == nullptr) {
        std::memset(at + header, 0, length);
        sendOnLink(link, header + length, address, true);
        return;
    }
    std::memcpy(at + header, data, length);
    if (length < minimumLevelData) {
        std::memset(at + header + length, 0, minimumLevelData - length);
        length = minimumLevelData;
    }
    if (address != link.broadcastAddress && !UnicastSendGate::allows(address))
        return;
    sendOnLink(link, header + length, address, true);
}

std::shared_ptr<KiNETLink> openLink(uint32_t interfaceIndex, bool syncEnabled)
{
    if (NetworkScope::isConfined()) {
        _gDebugPrint("Network confined to loopback: KiNET not opened\n");
        return nullptr;
    }
    const KiNETAPI::InterfaceState state = interfaceState(interfaceIndex);
    if (!state.upAndRunning)
        return nullptr;
    auto link = std::make_shared<KiNETLink>();
    link->interfaceIndex = interfaceIndex;
    link->ownAddress = state.address;
    link->broadcastAddress = state.address | ~state.netmask;
    link->syncEnabled = syncEnabled;
    const bool made = link->socket.create(false, Socket::Broadcast | Socket::ReuseAddress) &&
                      link->socket.bind(SocketAddress(state.address, 0)) &&
                      link->socket.bindToInterface(int32_t(interfaceIndex)) &&
                      link->socket.setOptions(Socket::SendTimeout, kinetSendTimeoutMs);
    if (!made) {
        _gDebugPrint("Failed to create KiNET socket %d\n", Socket::lastError());
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(kinetLinkMutex);
    if (pInternals)
        return nullptr;
    pInternals = link;
    return link;
}

// Asks a supply that announced itself for its details, on the discovery's own link.
void answerAnnouncement(KiNETLink& link, const KiNETReplies::Announcement& supply)
{
    sendLevels(link, supply.address, supply.version, false, 0, nullptr, announcementDataLength);
    sleepMilliseconds(announcementReplyDelayMs);
    if (supply.version >= 2)
        sendRequest(link, 1, PortTableRequest, noRequestBody, supply.address);
    sendDetail(link, supply.address, supply.version);
}

} // namespace

void KiNETAPI::setInterfaceQuery(InterfaceQuery query)
{
    kinetInterfaceQuery = std::move(query);
}

void KiNETAPI::setClock(std::function<int64_t()> clock)
{
    kinetClock = std::move(clock);
}

bool KiNETAPI::open(uint32_t interfaceIndex, bool syncEnabled)
{
    return openLink(interfaceIndex, syncEnabled) != nullptr;
}

void KiNETAPI::close()
{
    std::shared_ptr<KiNETLink> link;
    {
        std::lock_guard<std::mutex> lock(kinetLinkMutex);
        link.swap(pInternals);
    }
    // A discovery still holding the link ends at its next turn and closes the socket.
    if (link)
        link->cancelRequested = true;
}

void KiNETAPI::sendPDU(std::size_t length, uint32_t address, bool force)
{
    if (const std::shared_ptr<KiNETLink> link = currentLink())
        sendOnLink(*link, std::min(length, bufferSize), address, force);
}

void KiNETAPI::sendDiscoverSupplies()
{
    const std::shared_ptr<KiNETLink> link = requiredLink();
    sendRequest(*link, 1, DiscoverSupplies, discoverSuppliesBody, link->broadcastAddress);
}

void KiNETAPI::sendPortTableRequest(uint32_t address)
{
    sendRequest(*requiredLink(), 1, PortTableRequest, noRequestBody, address);
}

void KiNETAPI::sendDetailRequest(uint32_t address, uint16_t version)
{
    sendDetail(*requiredLink(), address, version);
}

void KiNETAPI::sendDmx(uint32_t address, uint16_t version, bool chromasicStartCode, uint8_t port,
                       const uint8_t* data, std::size_t length)
{
    sendLevels(*requiredLink(), address, version, chromasicStartCode, port, data, length);
}

void KiNETAPI::sendDmx(const OutputAddress& output, const uint8_t* data, std::size_t length)
{
    sendDmx(output.address, output.version, output.chromasicStartCode, output.port, data, length);
}

void KiNETAPI::sendSync()
{
    const std::shared_ptr<KiNETLink> link = currentLink();
    if (!link || !link->syncEnabled)
        return;
    writeHeader(*link, 2, PortOutSync);
    std::memset(link->buffer.data() + KiNETReplies::headerSize, 0, 4);
    sendOnLink(*link, requestSize, link->broadcastAddress, true);
}

void KiNETAPI::discoverSupplies(uint32_t interfaceIndex, const DiscoveryCallback& callback)
{
    if (currentLink())
        return;
    const std::shared_ptr<KiNETLink> link = openLink(interfaceIndex, false);
    if (!link)
        return;
    sendRequest(*link, 1, DiscoverSupplies, discoverSuppliesBody, link->broadcastAddress);
    const auto onAnnouncement = [&link](const KiNETReplies::Announcement& supply) {
        answerAnnouncement(*link, supply);
    };
    const int64_t start = kinetNow();
    int64_t lastProgress = start;
    uint8_t received[bufferSize];
    for (;;) {
        if (link->cancelRequested)
            break;
        if (link->socket.waitReadable(discoveryWaitMs) > 0) {
            SocketAddress from;
            const int64_t length = link->socket.receiveFrom(received, sizeof received, from);
            if (length > 0 && KiNETReplies::isKiNET(received, std::size_t(length)) &&
                from.address != link->ownAddress)
                KiNETReplies::read(received, std::size_t(length), from.address, onAnnouncement,
                                   callback);
        }
        const int64_t now = kinetNow();
        if (now - lastProgress > discoveryProgressMs) {
            DiscoveryReport progress;
            progress.number = int32_t((now - start) * 100 / discoveryLengthMs);
            if (callback)
                callback(progress);
            lastProgress = now;
        }
        if (now - start >= discoveryLengthMs)
            break;
    }
    dropLink(link);
}

void KiNETAPI::cancelDiscovery()
{
    if (const std::shared_ptr<KiNETLink> link = currentLink())
        link->cancelRequested = true;
}
