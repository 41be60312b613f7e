// The discovered devices of one page with a single check mark: checking a device unchecks the
// one checked before. Device wizards read the chosen device from `deviceChanged`.
#pragma once

#include "models/discovered_devices_filter_model.h"

class CheckableDeviceModel : public DiscoveredDevicesFilterModel
{
    Q_OBJECT

public:
    using DiscoveredDevicesFilterModel::DiscoveredDevicesFilterModel;

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Ignored for a key of a type this page does not list, and for the checked key.
    void setCheckedDevice(const NodeKey& key);
    const NodeKey& checkedDevice() const { return m_checked; }

signals:
    void deviceChanged(NodeKey nodeKey);

private:
    NodeKey keyAt(const QModelIndex& index) const;
    void announceCheck();

    NodeKey m_checked;
};
