// Finds the nodes on the network by asking: on every interface that the node controller adds it
// opens a send socket and a group socket, multicasts the six-byte discovery request from the send
// socket to 239.192.38.7 port 38007 on each sendRequest(), and hands every reply's beacon, with
// the sender and the interface, to one callback. While the network scope confines the program,
// no interface is taken and nothing is sent. Runs on the main thread; the callback runs inside
// the socket notifier's handler.
#pragma once

#include "network/message/discovery_datagram.h"
#include "protocols/socket.h"

#include <QHostAddress>
#include <QObject>

#include <functional>
#include <map>

class QSocketNotifier;

class DiscoveryController : public QObject
{
    Q_OBJECT

public:
    static constexpr std::uint32_t groupAddress = 0xEFC02607; // 239.192.38.7
    static constexpr std::uint16_t requestPort = 38007;
    static constexpr int multicastTtl = 16;
    static constexpr int receiveBufferSize = 0x80000;

    // The beacon, the sender's address and port, and the index of the interface it came on.
    using BeaconCallback =
        std::function<void(const NetMessage::Beacon&, const QHostAddress&, std::uint16_t, int)>;

    explicit DiscoveryController(QObject* parent = nullptr);
    ~DiscoveryController() override;

    // Installs the callback and at once sends a request on every interface.
    void setBeaconCallback(BeaconCallback callback);
    // Opens the interface's two sockets; false (nothing recorded) when a socket cannot be
    // opened, bound or joined, or while the program is confined.
    bool addInterface(int index, const QHostAddress& address);
    void removeInterface(int index);
    bool hasInterface(int index) const { return m_interfaces.count(index) != 0; }
    // The request from every interface's send socket; send errors are ignored.
    void sendRequest();
    // Drops the callback and closes every socket.
    void stop();

private:
    struct InterfaceEntry
    {
        Socket sendSocket;
        Socket groupSocket;
        QSocketNotifier* sendNotifier = nullptr;
        QSocketNotifier* groupNotifier = nullptr;
    };
    struct SocketEntry
    {
        Socket socket;
        int interfaceIndex = 0;
    };

    QSocketNotifier* watch(const Socket& socket);
    void readReplies(QSocketNotifier* notifier, int descriptor);
    void forget(InterfaceEntry& entry);

    BeaconCallback m_callback;
    std::map<int, InterfaceEntry> m_interfaces;
    std::map<int, SocketEntry> m_sockets;
};
