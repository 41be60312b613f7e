#include "helpers/rdm_discovery_readdress_filter_model.h"

#include "helpers/rdm_discovery_device_model.h"

// Devices taking part in addressing whose new start address differs from the current one.
bool RdmDiscoveryReaddressFilterModel::filterAcceptsRow(int sourceRow,
                                                        const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    return index.data(RdmDiscoveryDeviceModel::ReaddressableRole).toBool() &&
           index.data(RdmDiscoveryDeviceModel::CurrentAddressRole) !=
               index.data(RdmDiscoveryDeviceModel::NewAddressRole);
}
