#include "browser/scene_browser_item_proxy_model.h"

#include "models/scene_model.h"

Qt::ItemFlags SceneBrowserItemProxyModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = QIdentityProxyModel::flags(index);
    if (index.data(SceneModel::UserNumberRole).toUInt() != 0)
        flags |= Qt::ItemIsEditable;
    return flags;
}
