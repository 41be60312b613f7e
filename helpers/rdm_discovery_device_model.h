// The devices of one RDM discovery run as the discovery helper judges them: a list model over
// the discovery model, one row per device in its order, with the current and new start
// addresses, the fixture that carries the UID, the type and whether the device is readdressed
// and patched. Start addresses are 0-based.
#pragma once

#include "model/rdm_discovery_model.h"

#include <QAbstractListModel>

class RdmDeviceModel;

class RdmDiscoveryDeviceModel : public QAbstractListModel, public Rdm::DiscoveryModel
{
    Q_OBJECT

public:
    enum Roles {
        CurrentAddressRole = 257,
        FixtureRole = 258,
        FixtureTypeRole = 259,
        NewAddressRole = 260,
        ReaddressableRole = 261,
        PatchRole = 262
    };

    explicit RdmDiscoveryDeviceModel(QObject* parent = nullptr);
    ~RdmDiscoveryDeviceModel() override;

    // Rebuilds the rows from the device list, with the fixtures that carry the UIDs.
    void setDevices(const RdmDeviceModel& devices);

    // Tells the views that the discovery model's operations changed the devices.
    void announceChanges();

    // The row of a device; null outside the list.
    const DiscoveredDevice* deviceAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Eight hexadecimal digits of the device part, ":" and the sub-device when it is not 0.
    static QString uidText(const Rdm::DeviceId& uid);
};
