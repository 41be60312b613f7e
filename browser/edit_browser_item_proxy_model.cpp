#include "browser/edit_browser_item_proxy_model.h"

Qt::ItemFlags EditBrowserItemProxyModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return QIdentityProxyModel::flags(index) | Qt::ItemIsEditable;
}
