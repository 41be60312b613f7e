#include "touch/qml_sort_filter_model.h"

namespace Touch {
namespace V1 {

QmlSortFilterModel::QmlSortFilterModel(Sorting sorting, QObject* parent)
    : QSortFilterProxyModel(parent)
{
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(this, signal, this, &QmlSortFilterModel::modelChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &QmlSortFilterModel::modelChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &QmlSortFilterModel::modelChanged);
    setDynamicSortFilter(true);
    if (sorting == Sorting::Sorted)
        sort(0, Qt::AscendingOrder);
}

uint QmlSortFilterModel::sourceUInt(int sourceRow, int role) const
{
    const QAbstractItemModel* source = sourceModel();
    return source ? source->index(sourceRow, 0).data(role).toUInt() : 0;
}

} // namespace V1
} // namespace Touch
