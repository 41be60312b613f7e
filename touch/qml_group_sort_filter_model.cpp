#include "touch/qml_group_sort_filter_model.h"

#include "touch/qml_group.h"
#include "touch/qml_group_object_model.h"

namespace Touch {
namespace V1 {

QmlGroupSortFilterModel::QmlGroupSortFilterModel(QObject* parent)
    : QmlSortFilterModel(Sorting::Sorted, parent)
{
}

QmlGroupSortFilterModel::QmlGroupSortFilterModel(QmlGroupObjectModel* source, uint parentSpaceId,
                                                 QObject* parent)
    : QmlSortFilterModel(Sorting::SourceOrder, parent), m_parentSpaceId(parentSpaceId)
{
    setSourceModel(source);
    sort(0, Qt::AscendingOrder);
}

void QmlGroupSortFilterModel::setParentSpaceId(uint id)
{
    setFilterValue(m_parentSpaceId, id);
}

void QmlGroupSortFilterModel::setTemplatelessPagesVisible(bool visible)
{
    setFilterValue(m_templatelessPagesVisible, visible);
}

bool QmlGroupSortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    const auto* groups = qobject_cast<const QmlGroupObjectModel*>(sourceModel());
    const QmlGroup* group = groups ? groups->group(sourceUInt(sourceRow, 257)) : nullptr;
    return listsGroup(group, m_parentSpaceId, m_templatelessPagesVisible);
}

bool QmlGroupSortFilterModel::listsGroup(const QmlGroup* group, uint parentSpaceId,
                                         bool templatelessPagesVisible)
{
    return group && group->parentSpace() == parentSpaceId &&
           (templatelessPagesVisible || group->hasAnyPageTemplate());
}

bool QmlGroupSortFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return left.data(258).toUInt() < right.data(258).toUInt();
}

} // namespace V1
} // namespace Touch
