// The rows of the RDM discovery device list that the readdress confirmation shows.
#pragma once

#include <QSortFilterProxyModel>

class RdmDiscoveryReaddressFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
