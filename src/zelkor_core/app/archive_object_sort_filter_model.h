// Sorts an archive object list: rows that stand for no object (id Archive::INVALID_OBJECT) first,
// then the names in natural order, exact by code unit.
#pragma once

#include <QSortFilterProxyModel>

class ArchiveObjectSortFilterModel : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
