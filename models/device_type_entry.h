// One station device type appended after the mobile devices of the station simulation's screen
// list: its display name and its screen.
#pragma once

#include "models/device_screen_properties.h"

#include <QString>

struct DeviceTypeEntry
{
    QString name;
    DeviceScreenProperties screen;
};
