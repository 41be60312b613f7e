#include "models/checkable_device_model.h"

Qt::ItemFlags CheckableDeviceModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = DiscoveredDevicesFilterModel::flags(index);
    return index.isValid() ? flags | Qt::ItemIsUserCheckable : flags;
}

NodeKey CheckableDeviceModel::keyAt(const QModelIndex& index) const
{
    return NodeKey::fromVariant(index.siblingAtColumn(0).data(Qt::EditRole));
}

QVariant CheckableDeviceModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::CheckStateRole)
        return DiscoveredDevicesFilterModel::data(index, role);
    if (!index.isValid())
        return QVariant();
    return keyAt(index) == m_checked ? Qt::Checked : Qt::Unchecked;
}

bool CheckableDeviceModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole)
        return DiscoveredDevicesFilterModel::setData(index, value, role);
    if (!index.isValid())
        return false;
    const NodeKey key = keyAt(index);
    const bool checked = static_cast<Qt::CheckState>(value.toInt()) == Qt::Checked;
    if (checked && key != m_checked)
        m_checked = key;
    else if (!checked && key == m_checked && !m_checked.isEmpty())
        m_checked = NodeKey();
    else
        return false;
    announceCheck();
    return true;
}

void CheckableDeviceModel::setCheckedDevice(const NodeKey& key)
{
    if (!hasDeviceTypes() || !isTypeListed(key.deviceType) || key == m_checked)
        return;
    m_checked = key;
    announceCheck();
}

void CheckableDeviceModel::announceCheck()
{
    const int rows = rowCount();
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, 0), {Qt::CheckStateRole});
    emit deviceChanged(m_checked);
}
