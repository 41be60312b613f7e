#include "widgets/fixture_library_proxy_model.h"

#include "zelkor_core/natural_compare.h"

FixtureLibraryProxyModel::FixtureLibraryProxyModel(QObject* parent) : QSortFilterProxyModel(parent)
{
}

Qt::ItemFlags FixtureLibraryProxyModel::flags(const QModelIndex& index) const
{
    return QSortFilterProxyModel::flags(index) | Qt::ItemIsDragEnabled;
}

bool FixtureLibraryProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return Zelkor::naturalCompareMode1(left.data(Qt::DisplayRole).toString(),
                                       right.data(Qt::DisplayRole).toString()) < 0;
}
