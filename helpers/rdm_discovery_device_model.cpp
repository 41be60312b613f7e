#include "helpers/rdm_discovery_device_model.h"

#include "models/rdm_device_model.h"

#include <boost/range/begin.hpp>
#include <boost/range/size.hpp>

RdmDiscoveryDeviceModel::RdmDiscoveryDeviceModel(QObject* parent) : QAbstractListModel(parent) {}

RdmDiscoveryDeviceModel::~RdmDiscoveryDeviceModel() = default;

void RdmDiscoveryDeviceModel::setDevices(const RdmDeviceModel& devices)
{
    beginResetModel();
    Rdm::DiscoveryModel::setDevices(devices.devices(), [&devices](const Rdm::DeviceId& uid) {
        const std::pair<int, bool> row = devices.rowForDevice(uid);
        if (!row.second)
            return unsigned(noFixture);
        bool ok = false;
        const unsigned id =
            devices.index(row.first, 0).data(RdmDeviceModel::FixtureIdRole).toUInt(&ok);
        return ok ? id : 0u;
    });
    endResetModel();
}

void RdmDiscoveryDeviceModel::announceChanges()
{
    beginResetModel();
    endResetModel();
}

const Rdm::DiscoveryModel::DiscoveredDevice* RdmDiscoveryDeviceModel::deviceAt(int row) const
{
    const auto list = devices();
    if (row < 0 || row >= int(boost::size(list)))
        return nullptr;
    return &*(boost::begin(list) + row);
}

int RdmDiscoveryDeviceModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return int(boost::size(devices()));
}

QVariant RdmDiscoveryDeviceModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const DiscoveredDevice* device = deviceAt(index.row());
    if (!device)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return uidText(device->uid);
    case CurrentAddressRole:
        return device->startAddress;
    case FixtureRole:
        return device->fixtureId;
    case FixtureTypeRole:
        return QVariant::fromValue(device->fixtureType);
    case NewAddressRole:
        return device->newStartAddress;
    case ReaddressableRole:
        return (device->flags & Skipped) == 0;
    case PatchRole:
        return (device->flags & AlreadyPatched) == 0 && device->fixtureType.isComplete();
    default:
        return QVariant();
    }
}

QString RdmDiscoveryDeviceModel::uidText(const Rdm::DeviceId& uid)
{
    QString text = QStringLiteral("%1").arg(uid.device, 8, 16, QLatin1Char('0'));
    if (uid.subDevice != 0)
        text += QStringLiteral(":%1").arg(uid.subDevice);
    return text;
}
