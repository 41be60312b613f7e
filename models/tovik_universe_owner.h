// The device that carries a universe, as the patch universe list groups by it: the project's
// controller ("Local"), a remote device (equal by device type and wheel number), a KiNET power
// supply (equal by user number), or only a protocol (kind -1, by driver type). Ordered in that
// rank except that power supplies come last; registered as the meta type "TovikUniverseOwner"
// with its comparators and a converter to QString, so variants compare and print it.
#pragma once

#include <QCoreApplication>
#include <QMetaType>
#include <QString>

#include <cstdint>

class KinetPowerSupply;
class RemoteDevice;

class TovikUniverseOwner
{
    Q_DECLARE_TR_FUNCTIONS(TovikUniverseOwner)

public:
    enum Kind : std::int32_t { None = -1, Local = 19, RemoteDeviceKind = 20, PowerSupply = 21 };

    static TovikUniverseOwner local();
    static TovikUniverseOwner forDriverType(std::uint16_t driverType);
    static TovikUniverseOwner forPowerSupply(const KinetPowerSupply& supply);
    static TovikUniverseOwner forRemoteDevice(const RemoteDevice& device);
    // The owner that a variant holds; a default owner when it holds none.
    static TovikUniverseOwner fromVariant(const QVariant& value);

    bool operator==(const TovikUniverseOwner& other) const;
    bool operator!=(const TovikUniverseOwner& other) const { return !(*this == other); }
    bool operator<(const TovikUniverseOwner& other) const;
    QString toString() const;

    // Registers the meta type once; every use reads the same registration.
    static int metaTypeId();

    std::int32_t kind = None;
    std::uint32_t id = 0;
    std::uint32_t primaryKey = 0;
    std::uint32_t secondaryKey = 0;
};

Q_DECLARE_METATYPE(TovikUniverseOwner)
