// The screens a simulated touch station can be shown on: the rows of a mobile-device model
// (whose role 257 holds each device's Mobile::ScreenProperties) followed by appended station
// device types. Role 256 answers a row's DeviceScreenProperties, role 257 whether the row is a
// mobile device. The station simulation window's device-type selector owns one.
#pragma once

#include "models/append_proxy_model.h"
#include "models/device_type_entry.h"

#include <QSize>
#include <QString>
#include <QUuid>

class StationSimulationDeviceTypeModel : public AppendProxyModel<DeviceTypeEntry>
{
public:
    enum Roles { ScreenRole = 256, IsMobileDeviceRole = 257 };

    // A station device type as the station library offers it; flagged types are not offered.
    struct StationType
    {
        QString name;
        QUuid modelId;
        bool flagged = false;
        QSize size;
    };

    using AppendProxyModel::AppendProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Appends the type's screen; false and nothing appended for a flagged type, and for a type
    // of a model without a screen diagonal (logged as a failed check).
    bool appendStationType(const StationType& type);
};
