// The rows of the RDM discovery device list that the patch confirmation shows.
#pragma once

#include <QSortFilterProxyModel>

class RdmDiscoveryPatchFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
