#include "models/tovik_universe_owner.h"

#include "output/universe_display_texts.h"

#include "model/kinet_power_supply.h"
#include "model/object_display_names.h"
#include "model/remote_device.h"

#include <QVariant>

static_assert(sizeof(TovikUniverseOwner) == 16, "four 32-bit words");

namespace {

// The place of a kind in the order: controller, remote devices, protocols, power supplies.
int ownerRank(std::int32_t kind)
{
    switch (kind) {
    case TovikUniverseOwner::Local:
        return 0;
    case TovikUniverseOwner::RemoteDeviceKind:
        return 1;
    case TovikUniverseOwner::PowerSupply:
        return 3;
    default:
        return 2;
    }
}

// At program load, so variants compare and convert before the first owner is made.
[[maybe_unused]] const int ownerTypeAtLoad = TovikUniverseOwner::metaTypeId();

} // namespace

int TovikUniverseOwner::metaTypeId()
{
    static const int id = [] {
        const int type = qRegisterMetaType<TovikUniverseOwner>("TovikUniverseOwner");
        QMetaType::registerComparators<TovikUniverseOwner>();
        // Qt's converter record unregisters itself when the program exits.
        QMetaType::registerConverter<TovikUniverseOwner, QString>(&TovikUniverseOwner::toString);
        return type;
    }();
    return id;
}

TovikUniverseOwner TovikUniverseOwner::local()
{
    TovikUniverseOwner owner;
    owner.kind = Local;
    return owner;
}

TovikUniverseOwner TovikUniverseOwner::forDriverType(std::uint16_t driverType)
{
    TovikUniverseOwner owner;
    owner.id = driverType;
    return owner;
}

TovikUniverseOwner TovikUniverseOwner::forPowerSupply(const KinetPowerSupply& supply)
{
    TovikUniverseOwner owner;
    owner.kind = PowerSupply;
    owner.id = supply.id;
    owner.primaryKey = supply.number();
    return owner;
}

TovikUniverseOwner TovikUniverseOwner::forRemoteDevice(const RemoteDevice& device)
{
    TovikUniverseOwner owner;
    owner.kind = RemoteDeviceKind;
    owner.id = device.id;
    owner.primaryKey = device.deviceType();
    owner.secondaryKey = device.deviceNumber();
    return owner;
}

TovikUniverseOwner TovikUniverseOwner::fromVariant(const QVariant& value)
{
    metaTypeId();
    if (value.userType() == qMetaTypeId<TovikUniverseOwner>())
        return value.value<TovikUniverseOwner>();
    return TovikUniverseOwner();
}

bool TovikUniverseOwner::operator==(const TovikUniverseOwner& other) const
{
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Local:
        return true;
    case PowerSupply:
        return primaryKey == other.primaryKey;
    case RemoteDeviceKind:
        return primaryKey == other.primaryKey && secondaryKey == other.secondaryKey;
    default:
        return (id & 0xFFFFu) == (other.id & 0xFFFFu);
    }
}

bool TovikUniverseOwner::operator<(const TovikUniverseOwner& other) const
{
    const int rank = ownerRank(kind);
    const int otherRank = ownerRank(other.kind);
    if (rank != otherRank)
        return rank < otherRank;
    switch (kind) {
    case Local:
        return false;
    case PowerSupply:
        return primaryKey < other.primaryKey;
    case RemoteDeviceKind:
        return primaryKey != other.primaryKey ? primaryKey < other.primaryKey
                                              : secondaryKey < other.secondaryKey;
    default:
        return (id & 0xFFFFu) < (other.id & 0xFFFFu);
    }
}

QString TovikUniverseOwner::toString() const
{
    switch (kind) {
    case Local:
        return tr("Local");
    case RemoteDeviceKind:
        return remoteDeviceDisplayName(id);
    case PowerSupply:
        return kinetPowerSupplyDisplayName(id, true, true);
    default:
        return outputProtocolName(std::uint16_t(id & 0xFFFFu));
    }
}
