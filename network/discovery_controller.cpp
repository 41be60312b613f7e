#include "network/discovery_controller.h"

#include "protocols/network_interfaces.h"
#include "protocols/network_scope.h"

#include <QSocketNotifier>

#include <array>

namespace {

// Bounds one handler run, so that a flood of datagrams cannot hold the event loop.
constexpr int maxRepliesPerWake = 256;

void closeBoth(Socket& first, Socket& second)
{
    first.close();
    second.close();
}

} // namespace

DiscoveryController::DiscoveryController(QObject* parent) : QObject(parent) {}

DiscoveryController::~DiscoveryController()
{
    stop();
}

void DiscoveryController::setBeaconCallback(BeaconCallback callback)
{
    m_callback = std::move(callback);
    sendRequest();
}

bool DiscoveryController::addInterface(int index, const QHostAddress& address)
{
    if (NetworkScope::isConfined() || hasInterface(index) ||
        address.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    InterfaceEntry entry;
    bool opened = entry.sendSocket.create(false, Socket::NonBlocking) &&
                  entry.sendSocket.setOptions(Socket::MulticastTtl, multicastTtl) &&
                  entry.sendSocket.bind(SocketAddress(address.toIPv4Address(), 0));
    const std::uint16_t port = opened ? entry.sendSocket.localEndpoint().port : 0;
    opened = opened && port != 0 && entry.groupSocket.create(false, Socket::NonBlocking) &&
             entry.groupSocket.setOptions(Socket::MulticastLoop, 1) &&
             entry.groupSocket.setOptions(Socket::ReceiveBufferSize, receiveBufferSize) &&
             entry.groupSocket.bind(SocketAddress(groupAddress, port));
    if (opened && !NetworkInterfaces::contains(index))
        NetworkInterfaces::refresh(true);
    opened =
        opened &&
        entry.groupSocket.setMulticastMembership(SocketAddress(groupAddress, 0), true, index) &&
        entry.groupSocket.setMulticastInterface(address.toIPv4Address());
    if (!opened) {
        closeBoth(entry.sendSocket, entry.groupSocket);
        return false;
    }
    entry.sendNotifier = watch(entry.sendSocket);
    entry.groupNotifier = watch(entry.groupSocket);
    m_sockets[entry.sendSocket.descriptor()] = SocketEntry{entry.sendSocket, index};
    m_sockets[entry.groupSocket.descriptor()] = SocketEntry{entry.groupSocket, index};
    m_interfaces.emplace(index, std::move(entry));
    return true;
}

void DiscoveryController::removeInterface(int index)
{
    const auto found = m_interfaces.find(index);
    if (found == m_interfaces.end())
        return;
    forget(found->second);
    m_interfaces.erase(found);
}

void DiscoveryController::sendRequest()
{
    if (NetworkScope::isConfined() || m_interfaces.empty())
        return;
    const QByteArray request = NetMessage::buildDiscoveryRequest();
    const SocketAddress target(groupAddress, requestPort);
    for (auto& [index, entry] : m_interfaces)
        entry.sendSocket.sendTo(request.constData(), std::size_t(request.size()), target);
}

void DiscoveryController::stop()
{
    m_callback = nullptr;
    for (auto& [index, entry] : m_interfaces)
        forget(entry);
    m_interfaces.clear();
    m_sockets.clear();
}

QSocketNotifier* DiscoveryController::watch(const Socket& socket)
{
    const int descriptor = socket.descriptor();
    auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this,
            [this, notifier, descriptor] { readReplies(notifier, descriptor); });
    return notifier;
}

void DiscoveryController::forget(InterfaceEntry& entry)
{
    for (QSocketNotifier* notifier : {entry.sendNotifier, entry.groupNotifier}) {
        if (notifier) {
            // The notifier may be the one whose handler runs now.
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
    }
    entry.sendNotifier = entry.groupNotifier = nullptr;
    m_sockets.erase(entry.sendSocket.descriptor());
    m_sockets.erase(entry.groupSocket.descriptor());
    closeBoth(entry.sendSocket, entry.groupSocket);
}

void DiscoveryController::readReplies(QSocketNotifier* notifier, int descriptor)
{
    notifier->setEnabled(false);
    std::array<char, NetMessage::DISCOVERY_MAX_DATAGRAM> buffer;
    for (int i = 0; i < maxRepliesPerWake; ++i) {
        const auto found = m_sockets.find(descriptor);
        if (found == m_sockets.end())
            return; // the socket was closed, its notifier goes with it
        Socket socket = found->second.socket;
        const int interfaceIndex = found->second.interfaceIndex;
        if (socket.waitReadable(0) <= 0)
            break;
        SocketAddress sender;
        const int64_t count = socket.receiveFrom(buffer.data(), buffer.size(), sender);
        if (count < 0)
            break;
        const auto beacon = NetMessage::readBeacon(buffer.data(), count);
        if (beacon && m_callback)
            m_callback(*beacon, QHostAddress(sender.address), sender.port, interfaceIndex);
    }
    if (m_sockets.count(descriptor) != 0)
        notifier->setEnabled(true);
}
