#include "models/child_space_filter_model.h"

#include "models/space_child_sort_model.h"
#include "models/space_model.h"

#include "operations/space_hierarchy.h"

ChildSpaceFilterModel::ChildSpaceFilterModel(QAbstractItemModel* source, QObject* parent)
    : QSortFilterProxyModel(parent), m_sorted(new SpaceChildSortModel(this))
{
    m_sorted->setPrimaryRole(SpaceModel::SpaceOrderRole);
    m_sorted->setTertiaryRole(SpaceModel::UserNumberRole);
    m_sorted->setDynamicSortFilter(true);
    m_sorted->setSourceModel(source);
    m_sorted->sort(0, Qt::AscendingOrder);
    setSourceModel(m_sorted);
}

void ChildSpaceFilterModel::setParentSpace(std::int32_t spaceId)
{
    if (spaceId == m_parentSpace)
        return;
    m_parentSpace = spaceId;
    invalidate();
}

bool ChildSpaceFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_parentSpace < 0)
        return false;
    bool ok = false;
    const unsigned id =
        m_sorted->index(sourceRow, 0, sourceParent).data(SpaceModel::ObjectIdRole).toUInt(&ok);
    return PendaxOperations::isSpaceWithin(std::uint32_t(m_parentSpace), ok ? id : 0, false);
}
