// Socket: the protocol library's handle over an IPv4 BSD socket, used by the KiNET client and by
// controller discovery and its responder. Copies of a handle share one SocketData and so one
// descriptor. Failures are results (false, -1, 0 or a cleared endpoint) with the system error
// number left for lastError(); nothing throws. Sends and connections are refused outside
// 127.0.0.0/8 while the network scope confines the program to loopback. A handle is used by one
// thread at a time.
#pragma once

#include "protocols/socket_address.h"
#include "protocols/socket_data.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class Socket
{
public:
    // Option bits of setOptions; they are applied in the order broadcast, non-blocking, address
    // reuse, multicast time-to-live, multicast loop-back, send time-out, receive time-out,
    // keep-alive, receive buffer size.
    enum Option : uint32_t {
        NonBlocking = 0x01,
        Broadcast = 0x02,
        ReuseAddress = 0x04,
        MulticastTtl = 0x08,
        MulticastLoop = 0x10,
        SendTimeout = 0x20,    // value in milliseconds
        ReceiveTimeout = 0x40, // value in milliseconds
        KeepAlive = 0x100,     // value: idle seconds before probes; 0 turns keep-alive off
        ReceiveBufferSize = 0x200
    };
    // The time-out of the waits that means no limit.
    static constexpr int waitForever = 2147483647;

    // A handle without a descriptor.
    Socket();
    // A handle for a descriptor that exists already.
    explicit Socket(int descriptor);

    // A new IPv4 stream (or datagram) socket with the options applied with value 1; false when
    // the socket cannot be made (the options' result is not reported).
    bool create(bool stream, uint32_t options);
    // Applies each option bit that is set, in table order; stops at and answers false on the
    // first failure.
    bool setOptions(uint32_t options, int32_t value);

    bool bind(const SocketAddress& endpoint);
    // A backlog of -1 means 128.
    bool listen(int backlog);
    // 1 connected, 0 in progress (non-blocking), -1 on any other failure.
    int32_t connect(const SocketAddress& endpoint);
    // A handle for the accepted descriptor (-1 on failure); peer receives the remote endpoint.
    Socket accept(SocketAddress* peer = nullptr);

    // Bytes sent; 0 when the call would block; -1 on other errors. Never raises SIGPIPE.
    int64_t send(const void* data, std::size_t length);
    int64_t sendTo(const void* data, std::size_t length, const SocketAddress& endpoint);
    // Bytes received; 0 with wouldBlock set when the call would block; -1 on other errors.
    int64_t receive(void* buffer, std::size_t size, bool& wouldBlock);
    // Bytes received with the sender; 0 when the call would block; -1 on other errors.
    int64_t receiveFrom(void* buffer, std::size_t size, SocketAddress& from);

    bool isValid() const { return d->descriptor != -1; }
    int descriptor() const { return d->descriptor; }

    // 0 at once for a handle without a descriptor; otherwise selectWritable on it.
    int32_t waitWritable(int milliseconds);
    int32_t waitReadable(int milliseconds);
    // Waits until some of the descriptors are writable (readable) or the time-out passes; -1 at
    // once when a descriptor is -1. Afterwards the list holds only the ready descriptors, in
    // their order, and is empty after an error. Answers the system's count.
    static int32_t selectWritable(std::vector<int>& descriptors, int milliseconds);
    static int32_t selectReadable(std::vector<int>& descriptors, int milliseconds);

    // The bound or connected endpoint; a cleared one when the system cannot tell.
    SocketAddress localEndpoint() const;
    SocketAddress peerEndpoint() const;

    // how 0 stops receiving, 1 sending, anything else both; true at once without a descriptor.
    bool shutdown(int how);
    // Forgets the descriptor (in every copy), then closes it; true at once when there is none.
    bool close();

    // Nothing to do on this platform.
    bool bindToInterface(int32_t index);
    // Binds a raw descriptor to an interface through the system's bound-interface option.
    static bool setBoundInterface(int descriptor, int32_t index);
    // Joins or leaves the group on the interface whose address the interface table gives.
    bool setMulticastMembership(const SocketAddress& group, bool join, int32_t interfaceIndex);
    // The outgoing interface of multicast datagrams, by its address.
    bool setMulticastInterface(uint32_t address);

    // The system error number of the calling thread.
    static int lastError();

private:
    std::shared_ptr<SocketData> d;
};
