#include "touch/qml_tag_filter_model.h"

namespace Touch {
namespace V1 {

QmlTagFilterModel::QmlTagFilterModel(QObject* parent) : QmlSortFilterModel(Sorting::Sorted, parent)
{
}

void QmlTagFilterModel::setTagSetId(int id)
{
    setFilterValue(m_tagSetId, id);
}

bool QmlTagFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    return m_tagSetId != -1 && sourceUInt(sourceRow, 258) == uint(m_tagSetId);
}

bool QmlTagFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return left.data(259).toUInt() < right.data(259).toUInt();
}

} // namespace V1
} // namespace Touch
