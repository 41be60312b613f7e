#include "output/universe_display_texts.h"

#include "appengine/usage_tracker.h"
#include "model/dali_interface.h"
#include "model/kinet_power_supply.h"
#include "model/object_display_names.h"
#include "model/remote_device.h"
#include "model/universe.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include "protocols/device_types.h"

#include "zelkor_core/number_lists.h"

#include <QCoreApplication>
#include <QStringList>

#include <array>

namespace {

QString kinetDescription(const UniverseAddress& address)
{
    const std::uint32_t supplyId = address.value();
    // A supply that is gone reads as unassigned rather than as a bare port.
    if (supplyId == Archive::INVALID_OBJECT ||
        !Archive::ConstObjectPtr<KinetPowerSupply>::find(supplyId))
        return QCoreApplication::translate("QObject", "No power supply assigned");
    // One arg call for all markers: a "%" in the supply's name stays as typed.
    return QCoreApplication::translate("QObject", "%1 (port %2)")
        .arg(kinetPowerSupplyDisplayName(supplyId, true, true),
             QString::number(int(address.portNumber()) + 1));
}

QString fqwDescription(const UniverseAddress& address, std::uint8_t brand)
{
    if (address.value() == Archive::INVALID_OBJECT)
        return QCoreApplication::translate("QObject", "No remote device assigned");
    const auto device = Archive::ConstObjectPtr<RemoteDevice>::find(address.value());
    if (!device)
        return QString();
    QString portType = QStringLiteral("DMX");
    if (address.type() == OutputDriverType::FqwSdi)
        portType = device->sdiFormat() == 11 ? QStringLiteral("UltraDMX") : QStringLiteral("SDI");
    return QCoreApplication::translate("QObject", "%1 (%2 port %3)")
        .arg(remoteDeviceDisplayName(address.value(), brand), portType,
             QString::number(int(address.portNumber()) + 1));
}

} // namespace

QString outputProtocolName(std::uint16_t kind, std::uint8_t brand)
{
    const QString name = outputDriverTypeName(OutputDriverType(kind), brand == 1);
    return name.isEmpty() ? QCoreApplication::translate("QObject", "Unknown") : name;
}

QString universeDescription(const UniverseAddress& address, bool numberOnly, std::uint8_t brand)
{
    const std::uint32_t number = address.value();
    switch (address.type()) {
    case OutputDriverType::ArtNet:
        if (numberOnly)
            return QString::number(number & 0xFFFFu);
        return QCoreApplication::translate("QObject", "%1 Net %2 Sub-Net %3 Universe %4")
            .arg(QStringLiteral("Art-Net"))
            .arg((number >> 8) & 0x7Fu)
            .arg((number >> 4) & 0xFu)
            .arg(number & 0xFu);
    case OutputDriverType::Kinet:
        return kinetDescription(address);
    case OutputDriverType::MuvDmx:
        if (number == Archive::INVALID_OBJECT ||
            !Archive::ConstObjectPtr<RemoteDevice>::find(number))
            return QCoreApplication::translate("QObject", "No remote device assigned");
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
    return QCoreApplication::translate("QObject", "%1 universe %2")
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

QString busProtocolName(std::uint8_t protocol, std::uint8_t brand)
{
    switch (protocol) {
    case 0:
        return QCoreApplication::translate("QObject", "None");
    case 1:
        return QStringLiteral("DMX");
    case 2:
        return QStringLiteral("Art-Net");
    case 3:
        return brand == 1 ? QStringLiteral("sACN (Tarnel)") : QStringLiteral("sACN");
    default:
        return QCoreApplication::translate("QObject", "Unknown");
    }
}

QString universeNumberText(std::uint16_t kind, std::uint32_t number)
{
    switch (OutputDriverType(kind)) {
    case OutputDriverType::Dmx:
    case OutputDriverType::Dravelink:
    case OutputDriverType::Sacn:
        return QString::number((number & 0xFFFFu) + 1);
    case OutputDriverType::ArtNet:
        return QStringLiteral("%1/%2/%3")
            .arg((number >> 8) & 0x7Fu)
            .arg((number >> 4) & 0xFu)
            .arg(number & 0xFu);
    default:
        return QString();
    }
}

QString universeSetText(const UniverseSet& set)
{
    QString list;
    if (set.kind == std::uint16_t(OutputDriverType::Sacn)) {
        std::set<std::uint16_t> shown;
        // Numbers that cannot be counted from 1 in 16 bits are no sACN universes.
        for (int n = 0; n < set.numbers.size() && n < 0xFFFF; ++n)
            if (set.numbers.testBit(n))
                shown.insert(std::uint16_t(n + 1));
        list = Zelkor::numberListText(shown);
    } else if (set.kind == std::uint16_t(OutputDriverType::ArtNet)) {
        QStringList items;
        for (int n = 0; n < set.numbers.size(); ++n)
            if (set.numbers.testBit(n))
                items << universeNumberText(set.kind, std::uint32_t(n));
        list = items.join(QStringLiteral(", "));
    } else {
        return QString();
    }
    return outputProtocolName(set.kind, 6) + QLatin1Char(' ') + list;
}

namespace {

// The number pattern of each kind that has one, in the order of universePatternIndex.
QString numberPatternOfKind(std::size_t index)
{
    switch (index) {
    case 0: // 1 to 63999
        return QStringLiteral("([1-9]\\d{0,3}|[1-5]\\d{4}|6[0-3]\\d{3})");
    case 1: // 1 to 64
        return QStringLiteral("([1-9]|[1-5][0-9]|6[0-4])");
    case 2: // 0 to 32767
        return QStringLiteral(
            "(\\d{1,4}|[1-2]\\d{4}|3[0-1]\\d{3}|32[0-6]\\d{2}|327[0-5]\\d|3276[0-7])");
    case 3: // 1 to 65536
        return QStringLiteral(
            "([1-9]\\d{0,3}|[1-5]\\d{4}|6[0-4]\\d{3}|65[0-4]\\d{2}|655[0-2]\\d|6553[0-6])");
    default: // 1 to 20
        return QStringLiteral("([1-9]|1[0-9]|20)");
    }
}

constexpr std::size_t universePatternCount = 5;

// The slot of a kind's pattern; universePatternCount for a kind without numbers.
std::size_t universePatternIndex(std::uint16_t kind)
{
    switch (OutputDriverType(kind)) {
    case OutputDriverType::Dmx:
    case OutputDriverType::Sacn:
    case OutputDriverType::MuvDmx:
        return 0;
    case OutputDriverType::Dravelink:
        return 1;
    case OutputDriverType::ArtNet:
        return 2;
    case OutputDriverType::Kinet:
        return 3;
    case OutputDriverType::FqwDmx:
    case OutputDriverType::FqwSdi:
        return 4;
    default:
        return universePatternCount;
    }
}

} // namespace

QString universeNumberPattern(std::uint16_t kind)
{
    // One list, one range or several separated by commas; blanks only around dashes and after
    // commas. Filled on first use and kept for the life of the process.
    static const std::array<QString, universePatternCount> patterns = [] {
        std::array<QString, universePatternCount> built;
        const QString shape = QStringLiteral("^%1\\s*(-\\s*%1)?(,\\s*%1\\s*(-\\s*%1)?)*$");
        for (std::size_t i = 0; i < built.size(); ++i) {
            built[i] = shape;
            built[i].replace(QStringLiteral("%1"), numberPatternOfKind(i));
        }
        return built;
    }();
    const std::size_t index = universePatternIndex(kind);
    return index < patterns.size() ? patterns[index] : QStringLiteral("*");
}

QString nodeKeyText(const NodeKey& key, std::uint8_t brand)
{
    return deviceTypeName(key.deviceType, brand, false) + QLatin1Char(' ') + key.serial;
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
