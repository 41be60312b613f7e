#include "model/kinet_power_supply_type.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

KinetPowerSupplyType::KinetPowerSupplyType(const QString& name, std::uint32_t portCount,
                                           std::uint8_t protocolVersion, bool chromasic)
    : name(name), portCount(portCount), protocolVersion(protocolVersion), chromasic(chromasic)
{
}

void KinetPowerSupplyType::write(OutStream& out) const
{
    out << name << static_cast<quint32>(portCount) << static_cast<quint8>(protocolVersion)
        << chromasic;
}

void KinetPowerSupplyType::read(InStream& in)
{
    QString storedName;
    quint32 ports = 0;
    quint8 protocol = 0;
    bool colour = false;
    in >> storedName >> ports >> protocol >> colour;
    Archive::StreamDetail::checkElement(in);
    name = storedName;
    portCount = ports;
    protocolVersion = protocol;
    chromasic = colour;
}
