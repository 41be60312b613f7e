// Makes every row of a browser tile renamable in place (the source model pushes the rename).
#pragma once

#include <QIdentityProxyModel>

class EditBrowserItemProxyModel : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    Qt::ItemFlags flags(const QModelIndex& index) const override;
};
