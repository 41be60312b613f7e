// The controllers offered by the download-project page: the discovered devices filter, to which
// the page gives the controller type. A row without a loaded project (a null project UUID) is
// listed but not enabled.
#pragma once

#include "models/discovered_devices_filter_model.h"

class DownloadProjectControllerProxyModel : public DiscoveredDevicesFilterModel
{
    Q_OBJECT

public:
    using DiscoveredDevicesFilterModel::DiscoveredDevicesFilterModel;

    Qt::ItemFlags flags(const QModelIndex& index) const override;
};
