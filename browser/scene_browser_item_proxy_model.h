// Makes the scenes of the browser's scene tile renamable in place, except the off scene (user
// number 0), whose name is fixed.
#pragma once

#include <QIdentityProxyModel>

class SceneBrowserItemProxyModel : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    Qt::ItemFlags flags(const QModelIndex& index) const override;
};
