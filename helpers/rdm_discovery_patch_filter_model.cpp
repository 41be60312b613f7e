#include "helpers/rdm_discovery_patch_filter_model.h"

#include "helpers/rdm_discovery_device_model.h"

bool RdmDiscoveryPatchFilterModel::filterAcceptsRow(int sourceRow,
                                                    const QModelIndex& sourceParent) const
{
    return sourceModel()
        ->index(sourceRow, 0, sourceParent)
        .data(RdmDiscoveryDeviceModel::PatchRole)
        .toBool();
}
