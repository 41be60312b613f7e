// Of the groups list, only the groups placed in a space (kind 3); the combined spaces-and-groups
// list shows these after the spaces.
#pragma once

#include <QSortFilterProxyModel>

class SpaceGroupFilterModel : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
