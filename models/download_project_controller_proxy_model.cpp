#include "models/download_project_controller_proxy_model.h"

#include <QUuid>

namespace {

constexpr int projectUuidColumn = 5;

} // namespace

Qt::ItemFlags DownloadProjectControllerProxyModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = DiscoveredDevicesFilterModel::flags(index);
    if (index.isValid() &&
        index.siblingAtColumn(projectUuidColumn).data(Qt::EditRole).toUuid().isNull())
        flags &= ~Qt::ItemIsEnabled;
    return flags;
}
