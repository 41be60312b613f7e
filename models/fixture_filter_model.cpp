#include "models/fixture_filter_model.h"

void FixtureFilterModel::setFilterIds(const bitvector& ids)
{
    m_ids = ids;
    invalidateFilter();
}

bool FixtureFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_ids.size() == 0)
        return true;
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    return Zelkor::testBit(m_ids, index.data(Qt::UserRole + 1).toUInt());
}
