#include "zelkor_core/app/archive_object_sort_filter_model.h"

#include "archive/object_base.h"
#include "zelkor_core/app/archive_object_model.h"
#include "zelkor_core/natural_compare.h"

namespace {

QVariant objectIdOf(const QModelIndex& index)
{
    return index.model() ? index.data(ArchiveObjectModel::ObjectIdRole) : QVariant();
}

} // namespace

bool ArchiveObjectSortFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    bool leftIsId = false;
    bool rightIsId = false;
    const uint leftId = objectIdOf(left).toUInt(&leftIsId);
    const uint rightId = objectIdOf(right).toUInt(&rightIsId);
    if (leftIsId && rightIsId) {
        const bool leftSentinel = leftId == Archive::INVALID_OBJECT;
        const bool rightSentinel = rightId == Archive::INVALID_OBJECT;
        // Sentinel rows stay on top; two of them are equivalent (a strict order for the sort).
        if (leftSentinel || rightSentinel)
            return leftSentinel && !rightSentinel;
    }
    const QString leftName = left.model() ? left.data(Qt::DisplayRole).toString() : QString();
    const QString rightName = right.model() ? right.data(Qt::DisplayRole).toString() : QString();
    return Zelkor::naturalCompareMode1(leftName, rightName) < 0;
}

bool ArchiveObjectSortFilterModel::filterAcceptsRow(int sourceRow,
                                                    const QModelIndex& sourceParent) const
{
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}
