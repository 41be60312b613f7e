#include "models/tovik_universe_sort_model.h"

#include "models/tovik_universe_owner.h"
#include "models/tovik_universe_proxy_model.h"

#include "model/output_driver_type.h"

TovikUniverseSortModel::TovikUniverseSortModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

bool TovikUniverseSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const TovikUniverseOwner leftOwner =
        TovikUniverseOwner::fromVariant(left.data(TovikUniverseProxyModel::ownerRole));
    const TovikUniverseOwner rightOwner =
        TovikUniverseOwner::fromVariant(right.data(TovikUniverseProxyModel::ownerRole));
    if (leftOwner != rightOwner)
        return leftOwner < rightOwner;
    const auto driverType = [](const QModelIndex& index) {
        const QVariant value = index.data(Qt::UserRole + 5);
        return value.canConvert<OutputDriverType>() ? std::uint16_t(value.value<OutputDriverType>())
                                                    : std::uint16_t(0);
    };
    const std::uint16_t leftType = driverType(left);
    const std::uint16_t rightType = driverType(right);
    if (leftType != rightType)
        return leftType < rightType;
    return left.data(Qt::UserRole + 2).toUInt() < right.data(Qt::UserRole + 2).toUInt();
}
