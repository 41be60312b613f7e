#include "fixture_library/kinet_power_supply_library_sort_proxy.h"

#include "zelkor_core/natural_compare.h"

KinetPowerSupplyLibrarySortProxy::KinetPowerSupplyLibrarySortProxy(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

bool KinetPowerSupplyLibrarySortProxy::lessThan(const QModelIndex& left,
                                                const QModelIndex& right) const
{
    return Zelkor::naturalCompareMode1(left.data(Qt::DisplayRole).toString(),
                                       right.data(Qt::DisplayRole).toString()) < 0;
}
