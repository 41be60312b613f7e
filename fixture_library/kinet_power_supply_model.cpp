#include "fixture_library/kinet_power_supply_model.h"

#include "appengine/usage_tracker.h"

#include "model/kinet_power_supply.h"
#include "model/universe.h"

#include "archive/const_object_ptr.h"
#include "archive/object_iterator.h"

#include "protocols/network_interfaces.h"

#include <QMetaType>

#include <list>

namespace {

void registerBitvectorType()
{
    static const int id = qRegisterMetaType<bitvector>("bitvector");
    (void)id;
}

const KinetPowerSupply* supplyOf(const ArchiveObjectModel::Row& row)
{
    return dynamic_cast<const KinetPowerSupply*>(row.object.object.get());
}

} // namespace

KinetPowerSupplyModel::KinetPowerSupplyModel(NameOf displayName, QObject* parent)
    : ArchiveObjectModel(parent), m_displayName(std::move(displayName))
{
    registerBitvectorType();
    if (!m_displayName)
        m_displayName = [](unsigned) { return QString(); };
}

void KinetPowerSupplyModel::reset()
{
    std::list<Row> rows;
    Archive::ObjectIterator<KinetPowerSupply> supplies;
    while (supplies.next()) {
        const std::uint32_t id = supplies.id();
        if (rowForObjectId(id) < 0)
            rows.push_back(Row{id, m_displayName(id), supplies.get().slot()});
        rebuildControllerUse(id);
    }
    resetRows(rows, true);
}

void KinetPowerSupplyModel::clear()
{
    std::list<Row> none;
    resetRows(none, false);
}

void KinetPowerSupplyModel::onKinetPowerSupplyArrayChanged(const Archive::ArrayChangeSignal& change)
{
    if (change.changes) {
        for (const Archive::ArrayObjectChange& entry : *change.changes) {
            if (!entry.oldVersion.holdsObject() && entry.newVersion.holdsObject())
                rebuildControllerUse(entry.objectId);
            else if (!entry.newVersion.holdsObject())
                m_controllerUse.erase(entry.objectId);
        }
    }
    applyArrayChange(change, m_displayName, {});
}

void KinetPowerSupplyModel::onUniverseArrayChanged(const Archive::ArrayChangeSignal& change)
{
    if (!change.changes)
        return;
    for (const Archive::ArrayObjectChange& entry : *change.changes) {
        const Archive::ConstObjectPtr<Universe> before(entry.oldVersion);
        const Archive::ConstObjectPtr<Universe> after(entry.newVersion);
        if (!before || !after)
            continue;
        if (after->address().type() != OutputDriverType::Kinet ||
            after->controllerId() == before->controllerId())
            continue;
        const std::uint32_t newSupply = after->address().value();
        const std::uint32_t oldSupply = before->address().value();
        if (oldSupply != newSupply && before->address().type() == OutputDriverType::Kinet) {
            rebuildControllerUse(oldSupply);
            reportRowChanged(oldSupply);
        }
        rebuildControllerUse(newSupply);
        reportRowChanged(newSupply);
    }
}

void KinetPowerSupplyModel::rebuildControllerUse(std::uint32_t powerSupplyId)
{
    m_controllerUse.erase(powerSupplyId);
    const auto supply = Archive::ConstObjectPtr<KinetPowerSupply>::find(powerSupplyId);
    if (!supply)
        return;
    // Ports are 16-bit in a KiNET address; a larger stored count names no further port.
    const std::uint32_t ports = std::min<std::uint32_t>(supply->portCount(), 0x10000u);
    for (std::uint32_t port = 0; port < ports; ++port) {
        const std::uint32_t universeId =
            UsageTracker::findKinetUniverse(powerSupplyId, static_cast<std::uint16_t>(port));
        if (universeId == Archive::INVALID_OBJECT)
            continue;
        const auto universe = Archive::ConstObjectPtr<Universe>::find(universeId);
        if (!universe)
            continue;
        bitvector& use = m_controllerUse[powerSupplyId];
        if (use.size() != controllerBits)
            use.resize(controllerBits);
        // Controller ids beyond the vector (and "no controller") set no bit.
        if (universe->controllerId() < controllerBits)
            use.set(universe->controllerId());
    }
}

void KinetPowerSupplyModel::reportRowChanged(std::uint32_t powerSupplyId)
{
    const int row = rowForObjectId(powerSupplyId);
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1), {});
}

const bitvector* KinetPowerSupplyModel::controllerUse(std::uint32_t powerSupplyId) const
{
    const auto found = m_controllerUse.find(powerSupplyId);
    return found == m_controllerUse.end() ? nullptr : &found->second;
}

QModelIndex KinetPowerSupplyModel::indexForPowerSupply(std::uint32_t powerSupplyId) const
{
    const int row = rowForObjectId(powerSupplyId);
    return row < 0 ? QModelIndex() : index(row, 0);
}

bool KinetPowerSupplyModel::setPowerSupplyAddress(const QModelIndex&, std::uint32_t)
{
    return false;
}

bool KinetPowerSupplyModel::setPowerSupplyName(const QModelIndex&, const QString&)
{
    return false;
}

bool KinetPowerSupplyModel::setPowerSupplyType(const QModelIndex&, const QString&)
{
    return false;
}

bool KinetPowerSupplyModel::setPowerSupplyNumber(const QModelIndex&, std::uint32_t)
{
    return false;
}

int KinetPowerSupplyModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant KinetPowerSupplyModel::data(const QModelIndex& index, int role) const
{
    const Row* row = index.isValid() && index.model() == this && index.column() >= 0 &&
                             index.column() < ColumnCount
                         ? rowAt(index.row())
                         : nullptr;
    if (!row)
        return QVariant();
    if (role == ControllerUseRole) {
        if (const bitvector* use = controllerUse(row->id))
            return QVariant::fromValue(*use);
        return ArchiveObjectModel::data(index, role);
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == SortRole)
        return columnValue(supplyOf(*row), *row, index.column(), role);
    return ArchiveObjectModel::data(index, role);
}

QVariant KinetPowerSupplyModel::columnValue(const KinetPowerSupply* supply, const Row& row,
                                            int column, int role) const
{
    if (column == NameColumn) {
        if (role == SortRole && row.name.isEmpty())
            return supply ? supply->typeName() : QString();
        return row.name;
    }
    switch (column) {
    case NumberColumn:
        return supply ? QVariant::fromValue(static_cast<uint>(supply->number())) : QVariant();
    case TypeColumn:
        return supply ? supply->typeName() : QString();
    case AddressColumn:
        if (!supply)
            return QVariant();
        if (role == Qt::DisplayRole)
            return ipv4ToString(supply->ipAddress());
        return QVariant::fromValue(static_cast<uint>(supply->ipAddress()));
    default:
        return QVariant();
    }
}

QVariant KinetPowerSupplyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case NumberColumn:
        return tr("Number");
    case TypeColumn:
        return tr("Type");
    case NameColumn:
        return tr("Name");
    case AddressColumn:
        return tr("IP Address");
    default:
        return QVariant();
    }
}

Qt::ItemFlags KinetPowerSupplyModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

bool KinetPowerSupplyModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole)
        return false;
    switch (index.column()) {
    case NumberColumn:
        return setPowerSupplyNumber(index, value.toUInt());
    case TypeColumn:
        return setPowerSupplyType(index, value.toString());
    case NameColumn:
        return setPowerSupplyName(index, value.toString());
    case AddressColumn:
        return setPowerSupplyAddress(index, value.toUInt());
    default:
        return false;
    }
}
