// The request from which a remote device is created: its type code and number within the type,
// the controller it belongs to, its name and the ids its type links to (the touch station of a
// touch screen, the DALI interfaces of a DALI unit).
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

struct RemoteDeviceSpec
{
    std::uint8_t type = 0;
    std::uint8_t number = 0;
    std::uint32_t controller = 0;
    QString name;
    std::vector<std::uint32_t> ids;
};
