#include "appengine/walkthrough/walkthrough_sort_filter_model.h"

#include "zelkor_core/natural_compare.h"

WalkthroughSortFilterModel::WalkthroughSortFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

WalkthroughSortFilterModel::~WalkthroughSortFilterModel() = default;

bool WalkthroughSortFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const bool leftEnabled = left.flags().testFlag(Qt::ItemIsEnabled);
    const bool rightEnabled = right.flags().testFlag(Qt::ItemIsEnabled);
    if (leftEnabled != rightEnabled)
        return leftEnabled;
    return Zelkor::naturalCompareMode1(left.data(Qt::DisplayRole).toString(),
                                       right.data(Qt::DisplayRole).toString()) < 0;
}
