// What the remote device property model condenses from the selected remote devices and the
// nodes the network knows for them: counts, name, number, type, serial number, whether they
// are online and addressed correctly, firmware, IP address and the hold-last-look flag.
#pragma once

#include "programming/presets/common_value.h"

#include "zelkor_core/software_version.h"

#include <QHostAddress>
#include <QString>

#include <cstdint>

struct RemoteDeviceSelectionSummary
{
    int deviceCount = 0;
    int matchedNodeCount = 0;
    CommonValue<QString> name;
    CommonValue<bool> defaultName;
    CommonValue<unsigned> number;
    CommonValue<std::uint8_t> type;
    CommonValue<QString> serial;
    CommonValue<bool> online;
    CommonValue<bool> addressedCorrectly;
    CommonValue<SoftwareVersion> firmwareVersion;
    CommonValue<QHostAddress> ipAddress;
    CommonValue<bool> holdLastLook;
};
