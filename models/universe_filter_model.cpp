#include "models/universe_filter_model.h"

#include "output/universe_model.h"
#include "output/universe_sort_element.h"

#include "model/output_driver_type.h"

namespace {

// The row's protocol; 0 when the value does not convert.
std::uint16_t protocolOf(const QModelIndex& index)
{
    const QVariant value = index.data(UniverseModel::UniverseProtocolRole);
    if (value.canConvert<OutputDriverType>())
        return std::uint16_t(value.value<OutputDriverType>());
    bool ok = false;
    const uint number = value.toUInt(&ok);
    return ok && number <= 0xFFFFu ? std::uint16_t(number) : 0;
}

UniverseSortElement sortElementOf(const QModelIndex& index)
{
    const QVariant value = index.data(UniverseModel::UniverseSortRole);
    return value.canConvert<UniverseSortElement>() ? value.value<UniverseSortElement>()
                                                   : UniverseSortElement();
}

} // namespace

void UniverseFilterModel::setDriverType(std::uint16_t driverType)
{
    if (driverType == m_driverType)
        return;
    m_driverType = driverType;
    invalidateFilter();
}

bool UniverseFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_driverType == 0)
        return false;
    if (m_driverType == allTypes)
        return true;
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return false;
    return protocolOf(source->index(sourceRow, 0, sourceParent)) == m_driverType;
}

bool UniverseFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const int role = sortRole();
    if (role == UniverseModel::UniverseSortRole) {
        const UniverseSortElement a = sortElementOf(left);
        const UniverseSortElement b = sortElementOf(right);
        if (a.name.isEmpty() != b.name.isEmpty())
            return a.name.isEmpty();
        if (a.name.isEmpty())
            return std::int32_t(a.number) < std::int32_t(b.number);
        return a.name < b.name;
    }
    if (role == UniverseModel::UniverseAddressRole)
        return left.data(role).toUInt() < right.data(role).toUInt();
    return ArchiveObjectSortFilterModel::lessThan(left, right);
}
