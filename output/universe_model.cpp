#include "output/universe_model.h"

#include "output/patch_cache.h"
#include "output/universe_display_texts.h"
#include "output/universe_sort_element.h"

#include "appengine/usage_tracker.h"
#include "model/kinet_power_supply.h"
#include "model/remote_device.h"
#include "model/universe.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"

namespace {

constexpr std::uint32_t invalidId = 0xFFFFFFFFu;
// The remote-device owner kind of a DALI interface.
constexpr std::uint32_t remoteDeviceOwnerKind = 20;

QVariant invalidObject()
{
    return QVariant::fromValue<std::uint32_t>(invalidId);
}

bool isNodePort(OutputDriverType type)
{
    return type == OutputDriverType::FqwDmx || type == OutputDriverType::FqwSdi;
}

// The address word of a device-based row: KiNET (user number << 8) | port as u32, a remote
// device's DMX port (type << 8) | number, a node port port | (number << 8); null when the
// device is missing or the row is not device-based.
QVariant deviceAddress(const UniverseAddress& address)
{
    const OutputDriverType type = address.type();
    if (type == OutputDriverType::Kinet) {
        const auto supply = Archive::ConstObjectPtr<KinetPowerSupply>::find(address.value());
        if (!supply)
            return QVariant(int(0));
        return QVariant::fromValue<std::uint32_t>((supply->number() << 8) | address.portNumber());
    }
    if (type == OutputDriverType::MuvDmx || isNodePort(type)) {
        const auto device = Archive::ConstObjectPtr<RemoteDevice>::find(address.value());
        if (!device)
            return QVariant(int(0));
        if (type == OutputDriverType::MuvDmx)
            return QVariant(int(device->deviceType()) << 8 | int(device->deviceNumber()));
        return QVariant(int(address.portNumber()) | int(device->deviceNumber()) << 8);
    }
    return QVariant();
}

UniverseSortElement sortElement(const UniverseAddress& address)
{
    UniverseSortElement element;
    const OutputDriverType type = address.type();
    if (type == OutputDriverType::MuvDmx) {
        if (const auto device = Archive::ConstObjectPtr<RemoteDevice>::find(address.value())) {
            element.name = device->name();
            element.number = std::uint32_t(device->deviceType()) << 8 | device->deviceNumber();
        }
        return element;
    }
    if (type == OutputDriverType::Kinet || isNodePort(type)) {
        const QVariant word = deviceAddress(address);
        element.number = word.toUInt();
        return element;
    }
    element.number = address.universeNumber();
    return element;
}

QVariant deviceOf(const UniverseAddress& address)
{
    const OutputDriverType type = address.type();
    if (type == OutputDriverType::Kinet || type == OutputDriverType::MuvDmx || isNodePort(type))
        return QVariant::fromValue<std::uint32_t>(address.value());
    if (type == OutputDriverType::Dali) {
        const DaliInterfaceOwner owner = UsageTracker::findDaliInterface(address.value());
        if (owner.ownerKind == remoteDeviceOwnerKind)
            return QVariant::fromValue<std::uint32_t>(owner.ownerId);
    }
    return invalidObject();
}

QVariant missingUniverseValue(int role)
{
    switch (role) {
    case UniverseModel::UniverseControllerRole:
    case UniverseModel::ArtNetNetRole:
    case UniverseModel::ArtNetSubNetRole:
    case UniverseModel::UniverseDeviceRole:
        return invalidObject();
    case UniverseModel::UniverseSortRole:
        return QVariant::fromValue(UniverseSortElement());
    default:
        return QVariant(int(0));
    }
}

} // namespace

UniverseModel::UniverseModel(PatchCache* patchCache, int textFlag, QObject* parent)
    : ArchiveObjectModel(parent), m_patchCache(patchCache), m_textFlag(textFlag)
{
    UniverseSortElement::registerMetaType();
    qRegisterMetaType<OutputDriverType>("OutputDriverType");
    if (m_patchCache)
        connect(m_patchCache, &PatchCache::patchChanged, this, &UniverseModel::onPatchChanged);
}

int UniverseModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QString UniverseModel::rowText(std::uint32_t universeId) const
{
    return universeDisplayName(universeId, true, std::uint8_t(m_textFlag));
}

QVariant UniverseModel::data(const QModelIndex& index, int role) const
{
    const Row* row = index.isValid() ? rowAt(index.row()) : nullptr;
    if (!row || index.column() < 0 || index.column() >= 3)
        return QVariant();
    const bool ownRole = role >= UniverseAddressRole && role <= UniverseUsedChannelsRole;
    if (role == Qt::DisplayRole && index.column() == 0)
        return row->name;
    if (!ownRole && role != Qt::DisplayRole)
        return ArchiveObjectModel::data(index, role);
    if (role == UniverseUsedChannelsRole)
        return QVariant::fromValue<std::uint32_t>(
            m_patchCache ? m_patchCache->records().countedChannelsOnUniverse(row->id) : 0);
    const auto universe = Archive::ConstObjectPtr<Universe>::find(row->id);
    if (!universe)
        return role == Qt::DisplayRole ? QVariant() : missingUniverseValue(role);
    const UniverseAddress& address = universe->address();
    const OutputDriverType type = address.type();
    const bool artNet = type == OutputDriverType::ArtNet;
    const std::uint16_t artNetAddress = std::uint16_t(address.value() & 0x7FFFu);
    if (role == Qt::DisplayRole) {
        if (index.column() == 1)
            return artNet ? artNetAddressText(artNetAddress) : row->name;
        return QVariant::fromValue<std::uint16_t>(universe->displayNumber());
    }
    switch (role) {
    case UniverseAddressRole: {
        const QVariant word = deviceAddress(address);
        return word.isValid() ? word : QVariant::fromValue<std::uint16_t>(address.universeNumber());
    }
    case UniverseNumberRole:
        if (type == OutputDriverType::Kinet)
            return QVariant(int(address.portNumber()) + 1);
        if (type == OutputDriverType::MuvDmx || isNodePort(type))
            return deviceAddress(address);
        return QVariant::fromValue<std::uint16_t>(universe->displayNumber());
    case UniverseControllerRole:
        return QVariant::fromValue<std::uint32_t>(universe->controllerId());
    case UniverseProtocolRole:
        return QVariant::fromValue(type);
    case ArtNetNetRole:
        return artNet ? QVariant(int(address.value() >> 8)) : invalidObject();
    case ArtNetSubNetRole:
        return artNet ? QVariant(int(address.value() >> 4)) : invalidObject();
    case UniverseDeviceRole:
        return deviceOf(address);
    case UniverseSortRole:
        return QVariant::fromValue(sortElement(address));
    default:
        return QVariant();
    }
}

void UniverseModel::activateProject()
{
    std::list<Row> rows;
    Archive::ObjectIterator<Universe> universes;
    while (universes.next())
        rows.push_back(Row{universes.id(), rowText(universes.id()), universes.get().slot()});
    resetRows(rows, false);
}

void UniverseModel::deactivateProject()
{
    std::list<Row> none;
    resetRows(none, false);
}

void UniverseModel::onUniverseArrayChanged(const Archive::ArrayChangeSignal& change)
{
    applyArrayChange(
        change, [this](unsigned id) { return rowText(id); },
        [](const ObjectSlot& oldVersion, const ObjectSlot& newVersion) {
            const Archive::ConstObjectPtr<Universe> before(oldVersion);
            const Archive::ConstObjectPtr<Universe> after(newVersion);
            if (!before || !after)
                return true;
            // Protocol, device, port and number all live in the address; a field a protocol
            // does not use is 0, so comparing addresses compares what the row shows.
            return before->controllerId() != after->controllerId() ||
                   before->address() != after->address();
        });
}

void UniverseModel::onDeviceArrayChanged(const Archive::ArrayChangeSignal& change)
{
    auto rows = std::make_shared<Archive::ArrayObjectChanges>();
    for (const Archive::ObjectId id : universesNamedAfter(change)) {
        const auto universe = Archive::ConstObjectPtr<Universe>::find(id);
        if (universe)
            rows->insert(Archive::ArrayObjectChange{id, universe.slot(), universe.slot()});
    }
    if (rows->empty())
        return;
    const Archive::ArrayChangeSignal refresh(change.dbId, getArrayIdForType<Universe>(), rows);
    applyArrayChange(refresh, [this](unsigned id) { return rowText(id); }, {});
}

void UniverseModel::onPatchChanged()
{
    const int rows = rowCount();
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, 0), {UniverseUsedChannelsRole});
}

void UniverseModel::emitDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    emit dataChanged(topLeft, bottomRight);
}
