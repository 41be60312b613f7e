// Narrows a list of objects (role 257 the object id) to a set of ids; a set of width 0 lets
// every row through.
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include <QSortFilterProxyModel>

class FixtureFilterModel : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setFilterIds(const bitvector& ids);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bitvector m_ids;
};
