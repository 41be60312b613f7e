#include "fixture_library/helper/selected_fixture_model_proxy_model.h"

#include "zelkor_core/natural_compare.h"

bool SelectedFixtureModelProxyModel::lessThan(const QModelIndex& left,
                                              const QModelIndex& right) const
{
    return Zelkor::naturalCompareMode1(left.data(Qt::DisplayRole).toString(),
                                       right.data(Qt::DisplayRole).toString()) < 0;
}
