// One entry of the KiNET power-supply type list: the type's name, its number of output ports,
// the KiNET protocol version it speaks and whether it drives chromasic (colour) fixtures. Every
// KiNET power supply of a project carries the four values of its type; the stored form is the
// four fields in that order (QString, u32, u8, bool).
#pragma once

#include <QString>

#include <cstdint>

class InStream;
class OutStream;

class KinetPowerSupplyType
{
public:
    KinetPowerSupplyType() = default;
    KinetPowerSupplyType(const QString& name, std::uint32_t portCount, std::uint8_t protocolVersion,
                         bool chromasic);

    QString name;
    std::uint32_t portCount = 0;
    std::uint8_t protocolVersion = 0;
    bool chromasic = false;

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const KinetPowerSupplyType& other) const
    {
        return name == other.name && portCount == other.portCount &&
               protocolVersion == other.protocolVersion && chromasic == other.chromasic;
    }
    bool operator!=(const KinetPowerSupplyType& other) const { return !(*this == other); }
};
