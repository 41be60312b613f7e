// The description of a KiNET power supply to create: its type from the KiNET type list, its name
// and its IPv4 address (most significant byte first). Records order by address, so a set of the
// supplies found on the network lists them by ascending address.
#pragma once

#include "model/kinet_power_supply_type.h"

#include <QString>

#include <cstdint>

struct KinetPowerSupplyRecord
{
    KinetPowerSupplyType type;
    QString name;
    std::uint32_t ipAddress = 0;

    bool operator<(const KinetPowerSupplyRecord& other) const
    {
        return ipAddress < other.ipAddress;
    }
};
