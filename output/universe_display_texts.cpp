#include "output/universe_display_texts.h"

#include "appengine/usage_tracker.h"
#include "model/dali_interface.h"
#include "model/kinet_power_supply.h"
#include "model/object_display_names.h"
#include "model/remote_device.h"
#include "model/universe.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <QCoreApplication>

namespace {

QString universeText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

QString kinetDescription(const UniverseAddress& address)
{
    const std::uint32_t supplyId = address.value();
    // A supply that is gone reads as unassigned rather than as a bare port.
    if (supplyId == Archive::INVALID_OBJECT ||
        !Archive::ConstObjectPtr<KinetPowerSupply>::find(supplyId))
        return universeText("No power supply assigned");
    return universeText("%1 (port %2)")
        .arg(kinetPowerSupplyDisplayName(supplyId, true, true))
        .arg(int(address.portNumber()) + 1);
}

QString fqwDescription(const UniverseAddress& address, std::uint8_t brand)
{
    if (address.value() == Archive::INVALID_OBJECT)
        return universeText("No remote device assigned");
    const auto device = Archive::ConstObjectPtr<RemoteDevice>::find(address.value());
    if (!device)
        return QString();
    QString portType = QStringLiteral("DMX");
    if (address.type() == OutputDriverType::FqwSdi)
        portType = device->sdiFormat() == 11 ? QStringLiteral("UltraDMX") : QStringLiteral("SDI");
    return universeText("%1 (%2 port %3)")
        .arg(remoteDeviceDisplayName(address.value(), brand), portType)
        .arg(int(address.portNumber()) + 1);
}

} // namespace

QString outputProtocolName(std::uint16_t kind, std::uint8_t brand)
{
    const QString name = outputDriverTypeName(OutputDriverType(kind), brand == 1);
    return name.isEmpty() ? universeText("Unknown") : name;
}

QString universeDescription(const UniverseAddress& address, bool numberOnly, std::uint8_t brand)
{
    const std::uint32_t number = address.value();
    switch (address.type()) {
    case OutputDriverType::ArtNet:
        if (numberOnly)
            return QString::number(number & 0xFFFFu);
        return universeText("%1 Net %2 Sub-Net %3 Universe %4")
            .arg(QStringLiteral("Art-Net"))
            .arg((number >> 8) & 0x7Fu)
            .arg((number >> 4) & 0xFu)
            .arg(number & 0xFu);
    case OutputDriverType::Kinet:
        return kinetDescription(address);
    case OutputDriverType::MuvDmx:
        if (number == Archive::INVALID_OBJECT ||
            !Archive::ConstObjectPtr<RemoteDevice>::find(number))
            return universeText("No remote device assigned");
        return remoteDeviceDisplayName(number, brand);
    case OutputDriverType::FqwDmx:
    case OutputDriverType::FqwSdi:
        return fqwDescription(address, brand);
    case OutputDriverType::Dali:
        return daliInterfaceDisplayName(number);
    case OutputDriverType::OrlumeDovrel:
        return QStringLiteral("Orlume Dovrel");
    default:
        break;
    }
    const QString shown = QString::number((number & 0xFFFFu) + 1);
    if (numberOnly)
        return shown;
    return universeText("%1 universe %2")
        .arg(outputProtocolName(std::uint16_t(address.type()), brand), shown);
}

QString universeDisplayName(std::uint32_t universeId, bool numberOnly, std::uint8_t brand)
{
    if (universeId == Archive::INVALID_OBJECT)
        return QString();
    const auto universe = Archive::ConstObjectPtr<Universe>::find(universeId);
    if (!universe)
        return QString();
    return universeDescription(universe->address(), numberOnly, brand);
}

namespace {

// Whether a modified object's fields that the universe texts show changed.
bool namingFieldsChanged(Archive::ArrayId arrayId, const Archive::ArrayObjectChange& entry)
{
    switch (arrayId) {
    case 21: {
        const Archive::ConstObjectPtr<KinetPowerSupply> before(entry.oldVersion);
        const Archive::ConstObjectPtr<KinetPowerSupply> after(entry.newVersion);
        return before && after &&
               (before->name() != after->name() || before->number() != after->number() ||
                before->typeName() != after->typeName());
    }
    case 20: {
        const Archive::ConstObjectPtr<RemoteDevice> before(entry.oldVersion);
        const Archive::ConstObjectPtr<RemoteDevice> after(entry.newVersion);
        return before && after &&
               (before->name() != after->name() ||
                before->deviceNumber() != after->deviceNumber() ||
                before->deviceType() != after->deviceType() ||
                before->sdiFormat() != after->sdiFormat());
    }
    case 12: {
        const Archive::ConstObjectPtr<DaliInterface> before(entry.oldVersion);
        const Archive::ConstObjectPtr<DaliInterface> after(entry.newVersion);
        return before && after &&
               (before->userObjectId().name() != after->userObjectId().name() ||
                before->number() != after->number());
    }
    default:
        return false;
    }
}

bool namesObject(Archive::ArrayId arrayId, const UniverseAddress& address, std::uint32_t id)
{
    const OutputDriverType type = address.type();
    switch (arrayId) {
    case 21:
        return type == OutputDriverType::Kinet && address.value() == id;
    case 20:
        if (type == OutputDriverType::MuvDmx || type == OutputDriverType::FqwDmx ||
            type == OutputDriverType::FqwSdi)
            return address.value() == id;
        if (type == OutputDriverType::Dali) {
            const DaliInterfaceOwner owner = UsageTracker::findDaliInterface(address.value());
            return owner.ownerKind == 20 && owner.ownerId == id;
        }
        return false;
    case 12:
        return type == OutputDriverType::Dali && address.value() == id;
    default:
        return false;
    }
}

} // namespace

std::set<Archive::ObjectId> universesNamedAfter(const Archive::ArrayChangeSignal& change)
{
    std::set<Archive::ObjectId> result;
    if (!change.changes)
        return result;
    std::set<std::uint32_t> renamed;
    for (const Archive::ArrayObjectChange& entry : *change.changes)
        if (namingFieldsChanged(change.arrayId, entry))
            renamed.insert(entry.objectId);
    if (renamed.empty())
        return result;
    Archive::ObjectIterator<Universe> universes;
    while (universes.next())
        for (const std::uint32_t id : renamed)
            if (namesObject(change.arrayId, universes.get()->address(), id))
                result.insert(universes.id());
    return result;
}
