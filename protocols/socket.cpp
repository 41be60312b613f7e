#include "protocols/socket.h"

#include "protocols/ipv4.h"
#include "protocols/network_interfaces.h"
#include "protocols/network_scope.h"

#include "zelkor_core/debug_print.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr int defaultListenBacklog = 128;

bool wouldBlock(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK;
}

bool setIntOption(int fd, int level, int name, int value)
{
    return setsockopt(fd, level, name, &value, sizeof value) == 0;
}

bool setTimeOption(int fd, int name, int32_t milliseconds)
{
    timeval time{};
    time.tv_sec = milliseconds / 1000;
    time.tv_usec = (milliseconds % 1000) * 1000;
    return setsockopt(fd, SOL_SOCKET, name, &time, sizeof time) == 0;
}

bool setNonBlocking(int fd, bool on)
{
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0)
        return false;
    return fcntl(fd, F_SETFL, on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK)) == 0;
}

bool setKeepAlive(int fd, int32_t idleSeconds)
{
    // The system refuses an idle time of 0, which only turns keep-alive off.
    if (idleSeconds != 0 && !setIntOption(fd, IPPROTO_TCP, TCP_KEEPIDLE, idleSeconds))
        return false;
    return setIntOption(fd, SOL_SOCKET, SO_KEEPALIVE, idleSeconds != 0 ? 1 : 0);
}

bool applySocketOption(int fd, uint32_t option, int32_t value)
{
    switch (option) {
    case Socket::Broadcast:
        return setIntOption(fd, SOL_SOCKET, SO_BROADCAST, value);
    case Socket::NonBlocking:
        return setNonBlocking(fd, value != 0);
    case Socket::ReuseAddress:
        return setIntOption(fd, SOL_SOCKET, SO_REUSEADDR, value);
    case Socket::MulticastTtl:
        return setIntOption(fd, IPPROTO_IP, IP_MULTICAST_TTL, value);
    case Socket::MulticastLoop:
        return setIntOption(fd, IPPROTO_IP, IP_MULTICAST_LOOP, value);
    case Socket::SendTimeout:
        return setTimeOption(fd, SO_SNDTIMEO, value);
    case Socket::ReceiveTimeout:
        return setTimeOption(fd, SO_RCVTIMEO, value);
    case Socket::KeepAlive:
        return setKeepAlive(fd, value);
    case Socket::ReceiveBufferSize:
        return setIntOption(fd, SOL_SOCKET, SO_RCVBUF, value);
    default:
        return true;
    }
}

// Refuses, with one debug print, traffic that the network scope keeps in.
bool scopeAdmits(uint32_t address, const char* what)
{
    if (NetworkScope::allows(address))
        return true;
    _gDebugPrint("Network confined to loopback: no %s to %s\n", what,
                 ipv4ToString(address).toLatin1().constData());
    errno = EPERM;
    return false;
}

// The peer of a connected descriptor must be inside the scope too; descriptors of other
// families than IPv4 and IPv6 do not reach the network.
bool scopeAdmitsPeer(int fd)
{
    if (!NetworkScope::isConfined())
        return true;
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0)
        return true; // not connected: the send itself fails
    if (peer.ss_family == AF_INET) {
        sockaddr_in in;
        std::memcpy(&in, &peer, sizeof in);
        return scopeAdmits(ntohl(in.sin_addr.s_addr), "send");
    }
    if (peer.ss_family == AF_INET6) {
        sockaddr_in6 in6;
        std::memcpy(&in6, &peer, sizeof in6);
        if (IN6_IS_ADDR_LOOPBACK(&in6.sin6_addr))
            return true;
        if (IN6_IS_ADDR_V4MAPPED(&in6.sin6_addr)) {
            uint32_t v4 = 0;
            std::memcpy(&v4, in6.sin6_addr.s6_addr + 12, sizeof v4);
            return scopeAdmits(ntohl(v4), "send");
        }
        _gDebugPrint("Network confined to loopback: no send to an IPv6 peer\n");
        errno = EPERM;
        return false;
    }
    return true;
}

int64_t sendResult(ssize_t sent)
{
    if (sent >= 0)
        return sent;
    return wouldBlock(errno) ? 0 : -1;
}

// poll in place of select: the same answers without the descriptor limit of fd_set.
int32_t waitForDescriptors(std::vector<int>& descriptors, int milliseconds, short events)
{
    for (int fd : descriptors) {
        if (fd == -1)
            return -1;
    }
    std::vector<pollfd> polled;
    polled.reserve(descriptors.size());
    for (int fd : descriptors)
        polled.push_back(pollfd{fd, events, 0});
    const int timeout = milliseconds == Socket::waitForever ? -1 : milliseconds;
    int result = poll(polled.data(), nfds_t(polled.size()), timeout);
    for (const pollfd& item : polled) {
        if (item.revents & POLLNVAL) {
            errno = EBADF;
            result = -1;
        }
    }
    if (result < 0) {
        descriptors.clear();
        return result;
    }
    const short ready = short(events | POLLERR | POLLHUP);
    std::vector<int> kept;
    for (const pollfd& item : polled) {
        if (item.revents & ready)
            kept.push_back(item.fd);
    }
    descriptors.swap(kept);
    return result;
}

SocketAddress endpointOf(int fd, bool peer)
{
    sockaddr_in system{};
    socklen_t length = sizeof system;
    const int result = peer ? getpeername(fd, reinterpret_cast<sockaddr*>(&system), &length)
                            : getsockname(fd, reinterpret_cast<sockaddr*>(&system), &length);
    if (result != 0 || system.sin_family != AF_INET)
        return SocketAddress();
    return SocketAddress::fromSystem(system);
}

} // namespace

Socket::Socket() : d(std::make_shared<SocketData>()) {}

Socket::Socket(int descriptor) : d(std::make_shared<SocketData>(descriptor)) {}

bool Socket::create(bool stream, uint32_t options)
{
    close();
    const int fd = ::socket(AF_INET, (stream ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    d->descriptor = fd;
    setOptions(options, 1);
    return true;
}

bool Socket::setOptions(uint32_t options, int32_t value)
{
    static const uint32_t order[] = {Broadcast,      NonBlocking,   ReuseAddress,
                                     MulticastTtl,   MulticastLoop, SendTimeout,
                                     ReceiveTimeout, KeepAlive,     ReceiveBufferSize};
    for (uint32_t option : order) {
        if ((options & option) != 0 && !applySocketOption(d->descriptor, option, value))
            return false;
    }
    return true;
}

bool Socket::bind(const SocketAddress& endpoint)
{
    const sockaddr_in system = endpoint.toSystem();
    return ::bind(d->descriptor, reinterpret_cast<const sockaddr*>(&system), sizeof system) == 0;
}

bool Socket::listen(int backlog)
{
    return ::listen(d->descriptor, backlog == -1 ? defaultListenBacklog : backlog) == 0;
}

int32_t Socket::connect(const SocketAddress& endpoint)
{
    if (!scopeAdmits(endpoint.address, "connection"))
        return -1;
    const sockaddr_in system = endpoint.toSystem();
    if (::connect(d->descriptor, reinterpret_cast<const sockaddr*>(&system), sizeof system) == 0)
        return 1;
    return errno == EINPROGRESS ? 0 : -1;
}

Socket Socket::accept(SocketAddress* peer)
{
    sockaddr_in system{};
    socklen_t length = sizeof system;
    const int fd =
        ::accept4(d->descriptor, reinterpret_cast<sockaddr*>(&system), &length, SOCK_CLOEXEC);
    if (fd >= 0 && peer)
        *peer = SocketAddress::fromSystem(system);
    return Socket(fd < 0 ? -1 : fd);
}

int64_t Socket::send(const void* data, std::size_t length)
{
    if (!scopeAdmitsPeer(d->descriptor))
        return -1;
    return sendResult(::send(d->descriptor, data, length, MSG_NOSIGNAL));
}

int64_t Socket::sendTo(const void* data, std::size_t length, const SocketAddress& endpoint)
{
    if (!scopeAdmits(endpoint.address, "datagram"))
        return -1;
    const sockaddr_in system = endpoint.toSystem();
    return sendResult(::sendto(d->descriptor, data, length, MSG_NOSIGNAL,
                               reinterpret_cast<const sockaddr*>(&system), sizeof system));
}

int64_t Socket::receive(void* buffer, std::size_t size, bool& wouldBlockResult)
{
    wouldBlockResult = false;
    const ssize_t received = ::recv(d->descriptor, buffer, size, 0);
    if (received >= 0)
        return received;
    if (wouldBlock(errno)) {
        wouldBlockResult = true;
        return 0;
    }
    return -1;
}

int64_t Socket::receiveFrom(void* buffer, std::size_t size, SocketAddress& from)
{
    sockaddr_in system{};
    socklen_t length = sizeof system;
    const ssize_t received =
        ::recvfrom(d->descriptor, buffer, size, 0, reinterpret_cast<sockaddr*>(&system), &length);
    if (received >= 0) {
        from = SocketAddress::fromSystem(system);
        return received;
    }
    return wouldBlock(errno) ? 0 : -1;
}

int32_t Socket::waitWritable(int milliseconds)
{
    if (!isValid())
        return 0;
    std::vector<int> descriptors{d->descriptor};
    return selectWritable(descriptors, milliseconds);
}

int32_t Socket::waitReadable(int milliseconds)
{
    std::vector<int> descriptors{d->descriptor};
    return selectReadable(descriptors, milliseconds);
}

int32_t Socket::selectWritable(std::vector<int>& descriptors, int milliseconds)
{
    return waitForDescriptors(descriptors, milliseconds, POLLOUT);
}

int32_t Socket::selectReadable(std::vector<int>& descriptors, int milliseconds)
{
    return waitForDescriptors(descriptors, milliseconds, POLLIN);
}

SocketAddress Socket::localEndpoint() const
{
    return endpointOf(d->descriptor, false);
}

SocketAddress Socket::peerEndpoint() const
{
    return endpointOf(d->descriptor, true);
}

bool Socket::shutdown(int how)
{
    if (!isValid())
        return true;
    const int mode = how == 0 ? SHUT_RD : how == 1 ? SHUT_WR : SHUT_RDWR;
    return ::shutdown(d->descriptor, mode) == 0;
}

bool Socket::close()
{
    const int old = d->descriptor;
    if (old == -1)
        return true;
    d->descriptor = -1;
    return ::close(old) == 0;
}

bool Socket::bindToInterface(int32_t)
{
    return true;
}

bool Socket::setBoundInterface(int descriptor, int32_t index)
{
#ifdef SO_BINDTOIFINDEX
    return setIntOption(descriptor, SOL_SOCKET, SO_BINDTOIFINDEX, index);
#else
    char name[IF_NAMESIZE] = {};
    if (if_indextoname(unsigned(index), name) == nullptr)
        return false;
    return setsockopt(descriptor, SOL_SOCKET, SO_BINDTODEVICE, name, socklen_t(strlen(name))) == 0;
#endif
}

bool Socket::setMulticastMembership(const SocketAddress& group, bool join, int32_t interfaceIndex)
{
    const uint32_t interfaceAddress = NetworkInterfaces::getInterfaceIpAddress(interfaceIndex);
    if (!scopeAdmits(interfaceAddress, "multicast membership"))
        return false;
    ip_mreq request{};
    request.imr_multiaddr.s_addr = group.networkAddress();
    request.imr_interface.s_addr = htonl(interfaceAddress);
    return setsockopt(d->descriptor, IPPROTO_IP, join ? IP_ADD_MEMBERSHIP : IP_DROP_MEMBERSHIP,
                      &request, sizeof request) == 0;
}

bool Socket::setMulticastInterface(uint32_t address)
{
    in_addr system{};
    system.s_addr = htonl(address);
    return setsockopt(d->descriptor, IPPROTO_IP, IP_MULTICAST_IF, &system, sizeof system) == 0;
}

int Socket::lastError()
{
    return errno;
}
