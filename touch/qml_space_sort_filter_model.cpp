#include "touch/qml_space_sort_filter_model.h"

#include "touch/qml_space.h"
#include "touch/qml_space_object_model.h"

namespace Touch {
namespace V1 {

QmlSpaceSortFilterModel::QmlSpaceSortFilterModel(QObject* parent)
    : QmlSortFilterModel(Sorting::Sorted, parent)
{
}

void QmlSpaceSortFilterModel::setParentSpaceId(uint id)
{
    setFilterValue(m_parentSpaceId, id);
}

void QmlSpaceSortFilterModel::setIncludeParent(bool include)
{
    setFilterValue(m_includeParent, include);
}

void QmlSpaceSortFilterModel::setIncludeAllDescendants(bool include)
{
    setFilterValue(m_includeAllDescendants, include);
}

void QmlSpaceSortFilterModel::setTemplatelessPageFilterMode(TemplatelessPageFilter mode)
{
    setFilterValue(m_mode, mode);
}

void QmlSpaceSortFilterModel::setSpaceIdsWithGroupTemplatePage(const QList<int>& ids)
{
    setFilterValue(m_spaceIdsWithGroupTemplatePage, ids);
}

QmlSpace* QmlSpaceSortFilterModel::find(const QmlSpaceObjectModel& spaces, uint id) const
{
    return spaces.space(id);
}

bool QmlSpaceSortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    const auto* spaces = qobject_cast<const QmlSpaceObjectModel*>(sourceModel());
    if (!spaces || m_parentSpaceId == uint(-1))
        return false;
    const uint candidateId = sourceUInt(sourceRow, 257);
    const QmlSpace* candidate = find(*spaces, candidateId);
    if (!candidate)
        return false;
    if (!candidate->hasAnyPageTemplate()) {
        if (m_mode == HideTemplatelessSpaces)
            return false;
        if (m_mode == ShowTemplatelessParentsOfChildrenWithTemplatePage) {
            std::set<uint> visited;
            if (!hasTemplatedDescendant(*spaces, *candidate, visited) &&
                !m_spaceIdsWithGroupTemplatePage.contains(int(candidateId)))
                return false;
        }
    }
    if (m_includeParent && candidateId == m_parentSpaceId)
        return true;
    const QmlSpace* parentSpace = find(*spaces, m_parentSpaceId);
    if (!parentSpace)
        return false;
    if (m_includeAllDescendants) {
        std::set<uint> visited;
        return isDescendant(*spaces, *parentSpace, candidateId, visited);
    }
    const std::vector<int> children = parentSpace->childSpaces();
    return std::find(children.begin(), children.end(), int(candidateId)) != children.end();
}

bool QmlSpaceSortFilterModel::hasTemplatedDescendant(const QmlSpaceObjectModel& spaces,
                                                     const QmlSpace& space,
                                                     std::set<uint>& visited) const
{
    if (!visited.insert(space.spaceId()).second)
        return false;
    for (int id : space.childSpaces()) {
        const QmlSpace* child = find(spaces, uint(id));
        if (child &&
            (child->hasAnyPageTemplate() || hasTemplatedDescendant(spaces, *child, visited)))
            return true;
    }
    return false;
}

bool QmlSpaceSortFilterModel::isDescendant(const QmlSpaceObjectModel& spaces, const QmlSpace& space,
                                           uint candidate, std::set<uint>& visited) const
{
    if (!visited.insert(space.spaceId()).second)
        return false;
    for (int id : space.childSpaces()) {
        const QmlSpace* child = find(spaces, uint(id));
        if (child &&
            (child->spaceId() == candidate || isDescendant(spaces, *child, candidate, visited)))
            return true;
    }
    return false;
}

bool QmlSpaceSortFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return left.data(259).toUInt() < right.data(259).toUInt();
}

} // namespace V1
} // namespace Touch
