#include "touch/qml_tag_set_filter_model.h"

namespace Touch {
namespace V1 {

QmlTagSetFilterModel::QmlTagSetFilterModel(QObject* parent)
    : QmlSortFilterModel(Sorting::SourceOrder, parent)
{
}

bool QmlTagSetFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return false;
    const QModelIndex index = source->index(sourceRow, 0);
    return index.data(261).toBool() && index.data(262).toBool();
}

} // namespace V1
} // namespace Touch
