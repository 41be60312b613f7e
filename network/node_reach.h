// The reach rules every part of the node controller applies: which device types are controllers
// or remote devices, when a node can be reached over its session, and the log category and
// level of the controller's log lines, which open with the device-type name.
#pragma once

#include "model/node_info.h"
#include "model/node_key.h"
#include "protocols/device_types.h"

#include <QByteArray>

#include <cstdint>

namespace NodeReach {

inline constexpr unsigned logCategory = 0; // System
inline constexpr unsigned logLevel = 2;    // Normal

inline bool isControllerType(std::uint8_t type)
{
    return type == 7 || type == 10;
}

inline bool isRemoteDeviceType(std::uint8_t type)
{
    return type >= 111 && type <= 115;
}

// An address, the session up, neither the wrong network nor an old version.
inline bool isReachable(const NodeInfo& record)
{
    return !record.reachAddress.ip().isNull() && (record.flags & 0xB) == NodeInfo::Connected;
}

// Reachable apart from the session: an address, neither the wrong network nor an old version.
inline bool mayConnect(const NodeInfo& record)
{
    return !record.reachAddress.ip().isNull() &&
           !(record.flags & (NodeInfo::WrongNetwork | NodeInfo::IncompatibleVersion));
}

inline QByteArray typeName(const NodeKey& key)
{
    return deviceTypeName(key.deviceType, 0, false).toUtf8();
}

} // namespace NodeReach
