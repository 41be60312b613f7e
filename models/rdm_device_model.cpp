#include "models/rdm_device_model.h"

#include "protocols/rdm_universe_comms_interface.h"

#include "appengine/usage_tracker.h"

#include "fixture_library/fixture_library.h"

#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/object_display_names.h"

#include "archive/const_object_ptr.h"

#include <QColor>

namespace {

constexpr unsigned universeSlots = 512;

enum Column {
    IdentifyColumn,
    DeviceColumn,
    FixtureColumn,
    ManufacturerColumn,
    ModelColumn,
    PersonalityColumn,
    TypeColumn,
    FootprintColumn,
    StartAddressColumn,
    FlagsColumn
};

void registerRdmDeviceTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<Rdm::DeviceId>("Rdm::DeviceId");
        qRegisterMetaType<RdmPersonality>("RdmPersonality");
        qRegisterMetaType<RdmKey>("RdmKey");
        qRegisterMetaType<FixtureModelKey>("FixtureModelKey");
        return true;
    }();
    (void)registered;
}

RdmKey rdmKeyOf(const Rdm::DeviceInfo& device)
{
    return RdmKey(device.uid.manufacturer, device.model, device.personality);
}

QString flagsText(std::uint16_t flags)
{
    QStringList parts;
    if (flags & Rdm::DeviceInfo::proxyFlag)
        parts << RdmDeviceModel::tr("Proxy");
    if (flags & Rdm::DeviceInfo::subDevicesFlag)
        parts << RdmDeviceModel::tr("Sub devices");
    if (flags & Rdm::DeviceInfo::proxiedFlag)
        parts << RdmDeviceModel::tr("Proxied");
    return parts.join(QStringLiteral(", "));
}

QString deviceText(const Rdm::DeviceId& uid)
{
    QString text = QStringLiteral("%1").arg(uid.device, 8, 16, QLatin1Char('0'));
    if (uid.subDevice != 0)
        text += QStringLiteral(":%1").arg(uid.subDevice);
    return text;
}

bool hasStartAddress(const Rdm::DeviceInfo& device)
{
    return device.startAddress >= 1 && device.startAddress <= universeSlots;
}

} // namespace

RdmDeviceModel::RdmDeviceModel(const Rdm::UniverseKey& universe, const FixtureLibrary& library,
                               QObject& nodes, QObject* parent)
    : QAbstractTableModel(parent), m_library(library),
      m_comms(RdmUniverseCommsInterface::create(nodes))
{
    registerRdmDeviceTypes();
    m_comms->universeKey = universe;
    connect(m_comms.get(), &RdmUniverseCommsInterface::deviceStartAddressChanged, this,
            &RdmDeviceModel::onStartAddressChanged);
    connect(m_comms.get(), &RdmUniverseCommsInterface::devicePersonalityChanged, this,
            &RdmDeviceModel::onPersonalityChanged);
    connect(m_comms.get(), &RdmUniverseCommsInterface::devicePersonalityDescriptionChanged, this,
            [this] { emitColumnChanged(PersonalityColumn, Qt::DisplayRole); });
    connect(m_comms.get(), &RdmUniverseCommsInterface::deviceModelDescriptionChanged, this,
            [this] { emitColumnChanged(ModelColumn, Qt::DisplayRole); });
}

RdmDeviceModel::~RdmDeviceModel()
{
    stopIdentifying();
    m_comms->disconnect(this);
}

void RdmDeviceModel::setNode(const NodeKey& key)
{
    m_comms->setNode(key.deviceType, key.serial);
}

void RdmDeviceModel::addDevice(const Rdm::DeviceInfo& device)
{
    const int n = rowCount();
    beginInsertRows(QModelIndex(), n, n);
    m_devices.push_back(device);
    DeviceRow row;
    row.fixtureId = UsageTracker::findFixtureByKey(device.uid.toFixtureUid());
    row.manufacturer = m_library.manufacturerNameForRdm(rdmKeyOf(device));
    if (row.manufacturer.isEmpty())
        row.manufacturer =
            tr("Unknown (id: 0x%1)").arg(device.uid.manufacturer, 4, 16, QLatin1Char('0'));
    row.model = QStringLiteral("0x%1").arg(device.model, 4, 16, QLatin1Char('0'));
    row.flags = device.flags != 0 ? flagsText(device.flags) : QString();
    fillFixture(row);
    DeviceType type;
    type.key = m_library.getFixtureModelDataForRdm(rdmKeyOf(device)).key;
    type.found = type.key.isComplete();
    fillType(type);
    computeStatus(device, row, type);
    m_rows.push_back(std::move(row));
    m_types.push_back(std::move(type));
    markDevice(device);
    endInsertRows();
}

void RdmDeviceModel::clear()
{
    beginResetModel();
    stopIdentifying();
    m_devices.clear();
    m_rows.clear();
    m_types.clear();
    m_occupancy.clear();
    endResetModel();
}

void RdmDeviceModel::fillFixture(DeviceRow& row) const
{
    row.fixtureKey = FixtureModelKey();
    row.fixtureTypeName.clear();
    row.fixtureFootprint = 0;
    const auto fixture = row.fixtureId == noFixture
                             ? Archive::ConstObjectPtr<Fixture>()
                             : Archive::ConstObjectPtr<Fixture>::find(row.fixtureId);
    if (fixture) {
        if (const auto model =
                Archive::ConstObjectPtr<FixtureModel>::find(fixture->fixtureModelId())) {
            row.fixtureKey = model->spec().key;
            row.fixtureTypeName = model->spec().name;
            row.fixtureFootprint = static_cast<std::uint32_t>(model->footprint(-1, true));
        }
    }
    row.fixtureName =
        row.fixtureId == noFixture ? QString() : fixtureDisplayName(row.fixtureId, true);
}

void RdmDeviceModel::fillType(DeviceType& type) const
{
    type.name.clear();
    type.singleParameterId = noSingleParameter;
    type.footprint = 0;
    const FixtureModel* model = type.key.isValid() ? m_library.findFixtureModel(type.key) : nullptr;
    if (!model)
        return;
    type.name = model->spec().name;
    const FixtureModel::GroupFootprint& groups = model->patchGroupFootprint();
    if (groups.size() == 1)
        type.singleParameterId = groups.front().first;
    type.footprint = static_cast<std::uint32_t>(
        model->footprint(static_cast<int>(type.singleParameterId), true));
}

void RdmDeviceModel::computeStatus(const Rdm::DeviceInfo& device, DeviceRow& row,
                                   const DeviceType& type)
{
    row.status = 0;
    std::uint32_t footprint = 0;
    if (row.fixtureKey.isComplete()) {
        if (type.key.isComplete() && type.key != row.fixtureKey)
            row.status |= TypeMismatch;
        footprint = row.fixtureFootprint;
    } else {
        if (!type.key.isComplete())
            row.status |= UnknownType;
        footprint = type.footprint;
    }
    if (footprint != device.footprint)
        row.status |= FootprintMismatch;
}

void RdmDeviceModel::markDevice(const Rdm::DeviceInfo& device)
{
    if (hasStartAddress(device))
        m_occupancy.markRange(device.startAddress - 1u, device.footprint);
}

bool RdmDeviceModel::hasAddressClash(const Rdm::DeviceInfo& device) const
{
    if (!hasStartAddress(device))
        return false;
    for (unsigned k = 0; k < device.footprint; ++k)
        if (m_occupancy.test(DmxSlotOccupancy::Clashes, device.startAddress - 1u + k))
            return true;
    return false;
}

void RdmDeviceModel::rebuildOccupancy()
{
    m_occupancy.clear();
    for (const Rdm::DeviceInfo& device : m_devices)
        markDevice(device);
    emitColumnChanged(StartAddressColumn, Qt::ForegroundRole);
}

void RdmDeviceModel::emitColumnChanged(int column, int role)
{
    if (m_devices.empty())
        return;
    emit dataChanged(index(0, column), index(rowCount() - 1, column), {role});
}

int RdmDeviceModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_devices.size());
}

int RdmDeviceModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns;
}

bool RdmDeviceModel::isRowValid(const QModelIndex& index) const
{
    return index.isValid() && index.model() == this && index.row() < rowCount() &&
           index.column() < columns;
}

QVariant RdmDeviceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case IdentifyColumn:
        return tr("Identify");
    case DeviceColumn:
        return tr("Device");
    case FixtureColumn:
        return tr("Fixture");
    case ManufacturerColumn:
        return tr("Manufacturer");
    case ModelColumn:
        return tr("Model");
    case PersonalityColumn:
        return tr("Personality");
    case TypeColumn:
        return tr("Type");
    case FootprintColumn:
        return tr("Footprint");
    case StartAddressColumn:
        return tr("Start Address");
    case FlagsColumn:
        return tr("Flags");
    default:
        return QVariant();
    }
}

QVariant RdmDeviceModel::data(const QModelIndex& index, int role) const
{
    if (!isRowValid(index))
        return QVariant();
    const int row = index.row();
    const Rdm::DeviceInfo& device = m_devices[static_cast<std::size_t>(row)];
    switch (role) {
    case Qt::DisplayRole:
        return displayData(row, index.column());
    case Qt::EditRole:
        return editData(row, index.column());
    case SortRole:
        return sortData(row, index.column());
    case Qt::ToolTipRole:
        return toolTip(row, index.column());
    case Qt::ForegroundRole:
        if ((index.column() == StartAddressColumn && hasAddressClash(device)) ||
            (index.column() == TypeColumn && m_rows[static_cast<std::size_t>(row)].status != 0))
            return QColor(Qt::red);
        return QVariant();
    case DeviceIdRole:
        return QVariant::fromValue(device.uid);
    case FixtureIdRole:
        return static_cast<int>(m_rows[static_cast<std::size_t>(row)].fixtureId);
    case RdmKeyRole:
        return QVariant::fromValue(rdmKeyOf(device));
    case ProposedTypeRole:
        return QVariant::fromValue(m_types[static_cast<std::size_t>(row)].key);
    default:
        return QVariant();
    }
}

QVariant RdmDeviceModel::displayData(int row, int column) const
{
    const Rdm::DeviceInfo& device = m_devices[static_cast<std::size_t>(row)];
    const DeviceRow& rowData = m_rows[static_cast<std::size_t>(row)];
    const DeviceType& type = m_types[static_cast<std::size_t>(row)];
    switch (column) {
    case IdentifyColumn:
        return isIdentifying(device.uid) ? tr("Yes") : QString();
    case DeviceColumn:
        return deviceText(device.uid);
    case FixtureColumn:
        return rowData.fixtureName;
    case ManufacturerColumn:
        return rowData.manufacturer;
    case ModelColumn: {
        const QString description = m_comms->modelDescription(Rdm::DeviceVariant(device));
        return description.isEmpty() ? rowData.model : description;
    }
    case PersonalityColumn:
        return m_comms->personalityDescription(Rdm::DeviceVariant(device), device.personality);
    case TypeColumn:
        if (rowData.fixtureKey.isComplete())
            return rowData.fixtureTypeName;
        return type.name.isEmpty() ? tr("Unknown") : type.name;
    case FootprintColumn:
        return device.footprint <= universeSlots ? QVariant(device.footprint) : QVariant();
    case StartAddressColumn:
        return device.startAddress <= universeSlots ? QString::number(device.startAddress)
                                                    : QStringLiteral("-");
    default:
        return rowData.flags;
    }
}

QVariant RdmDeviceModel::editData(int row, int column) const
{
    const Rdm::DeviceInfo& device = m_devices[static_cast<std::size_t>(row)];
    switch (column) {
    case IdentifyColumn:
        return isIdentifying(device.uid);
    case PersonalityColumn: {
        RdmPersonality personality{device.personality, device.personalityCount, {}};
        const Rdm::DeviceVariant variant(device);
        for (unsigned number = 1; number <= device.personalityCount; ++number)
            personality.descriptions << m_comms->personalityDescription(variant, number);
        return QVariant::fromValue(personality);
    }
    case TypeColumn:
        return QVariant::fromValue(m_types[static_cast<std::size_t>(row)].key);
    case FootprintColumn:
        return device.footprint;
    case StartAddressColumn:
        return device.startAddress;
    default:
        return QVariant();
    }
}

QVariant RdmDeviceModel::sortData(int row, int column) const
{
    const Rdm::DeviceInfo& device = m_devices[static_cast<std::size_t>(row)];
    switch (column) {
    case DeviceColumn:
        return quint64(device.uid.subDevice) + quint64(device.uid.device) * 65536u;
    case PersonalityColumn:
        return device.personality;
    case FootprintColumn:
        return device.footprint;
    case StartAddressColumn:
        return device.startAddress;
    case FlagsColumn:
        return device.flags;
    default:
        return displayData(row, column);
    }
}

QVariant RdmDeviceModel::toolTip(int row, int column) const
{
    const DeviceRow& rowData = m_rows[static_cast<std::size_t>(row)];
    if (column == StartAddressColumn && hasAddressClash(m_devices[static_cast<std::size_t>(row)]))
        return tr("The device's address clashes with another discovered device.");
    if (column != TypeColumn || rowData.status == 0)
        return QVariant();
    if (rowData.status & UnknownType)
        return tr("The device's type is unknown.");
    if (rowData.status & TypeMismatch)
        return tr("The device's type doesn't match %1.").arg(rowData.fixtureName);
    const QString& name = rowData.fixtureId != noFixture
                              ? rowData.fixtureName
                              : m_types[static_cast<std::size_t>(row)].name;
    return tr("The device's footprint doesn't match the footprint of %1.").arg(name);
}

Qt::ItemFlags RdmDeviceModel::flags(const QModelIndex& index) const
{
    if (!isRowValid(index))
        return Qt::ItemIsEnabled;
    const std::size_t row = static_cast<std::size_t>(index.row());
    const Qt::ItemFlags selectable = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    switch (index.column()) {
    case IdentifyColumn:
        return Qt::ItemIsEnabled;
    case PersonalityColumn:
        return m_devices[row].personalityCount >= 2 ? selectable | Qt::ItemIsEditable : selectable;
    case TypeColumn:
        return !m_types[row].found && m_rows[row].fixtureId == noFixture
                   ? selectable | Qt::ItemIsEditable
                   : selectable;
    case StartAddressColumn:
        return selectable | Qt::ItemIsEditable;
    default:
        return selectable;
    }
}

bool RdmDeviceModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !isRowValid(index))
        return false;
    const int row = index.row();
    const Rdm::DeviceInfo& device = m_devices[static_cast<std::size_t>(row)];
    switch (index.column()) {
    case IdentifyColumn:
        if (value.canConvert<bool>())
            setIdentify(device.uid, value.toBool());
        return false;
    case PersonalityColumn: {
        if (!value.canConvert<RdmPersonality>())
            return false;
        const unsigned personality = value.value<RdmPersonality>().current;
        // A personality the device does not have is never sent.
        if (personality == device.personality || personality < 1 ||
            personality > device.personalityCount)
            return false;
        return m_comms->setPersonality(device.uid, personality);
    }
    case TypeColumn:
        if (!value.canConvert<FixtureModelKey>() ||
            !setChosenType(row, value.value<FixtureModelKey>()))
            return false;
        emit dataChanged(index, index);
        return true;
    case StartAddressColumn: {
        bool ok = false;
        const unsigned address = value.toUInt(&ok);
        // Addresses outside the universe are refused: 0 would reach the device as -1.
        if (!ok || address == device.startAddress || address < 1 || address > universeSlots)
            return false;
        return m_comms->setStartAddress(device.uid, address - 1);
    }
    default:
        return false;
    }
}

QModelIndex RdmDeviceModel::indexForDevice(const Rdm::DeviceId& uid, int column) const
{
    const auto [row, found] = rowForDevice(uid);
    return found ? index(row, column) : QModelIndex();
}

std::pair<int, bool> RdmDeviceModel::rowForDevice(const Rdm::DeviceId& uid) const
{
    for (std::size_t row = 0; row < m_devices.size(); ++row)
        if (m_devices[row].uid == uid)
            return {static_cast<int>(row), true};
    return {-1, false};
}

void RdmDeviceModel::setIdentify(const Rdm::DeviceId& uid, bool on)
{
    if (on) {
        if (isIdentifying(uid))
            return;
        if (m_identifying)
            m_comms->identify(m_identified, false);
        m_comms->identify(uid, true);
        m_identified = uid;
        m_identifying = true;
    } else {
        if (!isIdentifying(uid))
            return;
        stopIdentifying();
    }
    emitColumnChanged(IdentifyColumn, Qt::DisplayRole);
}

void RdmDeviceModel::stopIdentifying()
{
    if (!m_identifying)
        return;
    m_comms->identify(m_identified, false);
    m_identifying = false;
    m_identified = Rdm::DeviceId();
}

bool RdmDeviceModel::isIdentifying(const Rdm::DeviceId& uid) const
{
    return m_identifying && m_identified == uid;
}

bool RdmDeviceModel::setChosenType(int row, const FixtureModelKey& key)
{
    if (row < 0 || row >= rowCount())
        return false;
    DeviceType& type = m_types[static_cast<std::size_t>(row)];
    if (type.key == key)
        return false;
    type.key = key;
    fillType(type);
    computeStatus(m_devices[static_cast<std::size_t>(row)], m_rows[static_cast<std::size_t>(row)],
                  type);
    return true;
}

void RdmDeviceModel::setTypeForRdmKey(const RdmKey& rdmKey, const FixtureModelKey& key)
{
    for (std::size_t row = 0; row < m_devices.size(); ++row)
        if (m_rows[row].fixtureId == noFixture && rdmKeyOf(m_devices[row]) == rdmKey)
            setChosenType(static_cast<int>(row), key);
    emitColumnChanged(TypeColumn, Qt::DisplayRole);
}

int RdmDeviceModel::countDevicesWithOtherType(const RdmKey& rdmKey,
                                              const FixtureModelKey& key) const
{
    int count = 0;
    for (std::size_t row = 0; row < m_devices.size(); ++row)
        if (m_rows[row].fixtureId == noFixture && rdmKeyOf(m_devices[row]) == rdmKey &&
            m_types[row].key != key)
            ++count;
    return count;
}

void RdmDeviceModel::refreshFixtures()
{
    for (std::size_t row = 0; row < m_devices.size(); ++row) {
        m_rows[row].fixtureId = UsageTracker::findFixtureByKey(m_devices[row].uid.toFixtureUid());
        fillFixture(m_rows[row]);
    }
    emitColumnChanged(FixtureColumn, Qt::DisplayRole);
}

void RdmDeviceModel::dropMismatchedFixtures()
{
    for (std::size_t row = 0; row < m_devices.size(); ++row) {
        DeviceRow& rowData = m_rows[row];
        if (rowData.fixtureId == noFixture ||
            (rowData.status & (TypeMismatch | FootprintMismatch)) == 0)
            continue;
        rowData.fixtureId = noFixture;
        fillFixture(rowData);
        computeStatus(m_devices[row], rowData, m_types[row]);
    }
}

bool RdmDeviceModel::hasProblems() const
{
    for (const DeviceRow& row : m_rows)
        if (row.status != 0)
            return true;
    return false;
}

RdmDeviceModel::RowRecords RdmDeviceModel::rowAt(int row) const
{
    const std::size_t at = static_cast<std::size_t>(row);
    return {m_devices.at(at), m_rows.at(at), m_types.at(at)};
}

ProposedPatch::PatchRecordContainer RdmDeviceModel::patchPlan() const
{
    ProposedPatch::PatchRecordContainer plan;
    for (std::size_t row = 0; row < m_devices.size(); ++row)
        addToPatchPlan(plan, m_devices[row], m_rows[row], m_types[row]);
    return plan;
}

bool RdmDeviceModel::addToPatchPlan(ProposedPatch::PatchRecordContainer& plan,
                                    const Rdm::DeviceInfo& device, const DeviceRow& row,
                                    const DeviceType& type)
{
    if (row.status != 0)
        return false;
    auto* source = const_cast<Rdm::DeviceInfo*>(&device);
    const std::int32_t address = std::int32_t(device.startAddress) - 1;
    if (row.fixtureId != noFixture)
        return plan.addFixture(row.fixtureId, address, source);
    if (!type.key.isValid() || type.footprint != device.footprint ||
        type.singleParameterId == noSingleParameter)
        return false;
    plan.addRecord(address, std::int32_t(device.footprint), type.singleParameterId, type.key,
                   source);
    return true;
}

void RdmDeviceModel::onStartAddressChanged(const Rdm::DeviceId& uid, unsigned address)
{
    const auto [row, found] = rowForDevice(uid);
    if (!found)
        return;
    m_devices[static_cast<std::size_t>(row)].startAddress = static_cast<std::uint16_t>(address);
    rebuildOccupancy();
    const QModelIndex cell = index(row, StartAddressColumn);
    emit dataChanged(cell, cell);
}

void RdmDeviceModel::onPersonalityChanged(const Rdm::DeviceId& uid, unsigned personality)
{
    const auto [row, found] = rowForDevice(uid);
    if (!found)
        return;
    m_devices[static_cast<std::size_t>(row)].personality = static_cast<std::uint8_t>(personality);
    const QModelIndex cell = index(row, PersonalityColumn);
    emit dataChanged(cell, cell);
}
