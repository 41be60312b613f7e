// Where the sockets and servers of module scripts may go: the hosts and multicast groups the
// module's properties name (refusals logged as "<class>: Host <host> is not set in the
// module's properties"), the local address they bind and listen on (the IPv4 any-address, or
// 127.0.0.1 while the network scope is confined) and the interface of multicast joins.
#pragma once

#include <QHostAddress>
#include <QNetworkInterface>
#include <QString>

#include <lua.hpp>

namespace IoMNetDestination {

// Whether the module whose script runs in `L` may reach `host`; logs a refusal.
bool allowed(lua_State* L, const char* className, const QString& host);
// Whether the module may join the multicast group: named in its properties; a confined
// network scope keeps the membership on the loopback interface instead of refusing it.
bool allowedGroup(lua_State* L, const char* className, const QString& group);
QHostAddress localAddress();
// The loopback interface while confined; an invalid interface (the system's choice) otherwise.
QNetworkInterface multicastInterface();
// What a socket of a module script buffers of received bytes before it stops reading.
constexpr qint64 readBufferLimit = 4 * 1024 * 1024;

} // namespace IoMNetDestination
