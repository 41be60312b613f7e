// The plain records the remote-site client delivers: the result of a login, the user's sites,
// a site's devices and tasks, a device's reported details and the file permissions per device.
// Values only, copied freely; `CloudConnection` fills them from the service's JSON:API replies.
#pragma once

#include "model/node_key.h"

#include <QFlags>
#include <QString>
#include <QUuid>

#include <cstdint>

namespace Cloud {

enum LoginState {
    Failed = 0,
    LoggedIn = 1,
    TwoFactorRequired = 2,
    TwoFactorSetupRequired = 3,
};

// One site (the service calls it a project).
struct Site
{
    QString id;
    QString name;
};

// One logical device of a site; device type 0 when the model is unknown.
struct Device
{
    QString id;
    QString name;
    NodeKey key;
    std::uint8_t brand = 0;
    bool online = false;
};

struct Task
{
    QUuid id;
    QString name;
};

struct DeviceDetails
{
    // Packed as `SoftwareVersion::toWord` packs it; 0 when not reported.
    std::uint32_t firmwareVersion = 0;
    std::int32_t dmxChannelCountMax = 0;
};

enum class DevicePermission : std::uint32_t {
    FileAdd = 0x1,
    FileTransfer = 0x2,
};

} // namespace Cloud

Q_DECLARE_OPERATORS_FOR_FLAGS(QFlags<Cloud::DevicePermission>)
