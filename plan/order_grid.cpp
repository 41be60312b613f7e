#include "plan/order_grid.h"

#include <algorithm>
#include <cmath>

namespace {

void insertGridKey(std::vector<double>& keys, double key)
{
    const auto at = std::lower_bound(keys.begin(), keys.end(), key);
    if (at == keys.end() || *at != key)
        keys.insert(at, key);
}

std::size_t gridKeyIndex(const std::vector<double>& keys, double key)
{
    return std::size_t(std::lower_bound(keys.begin(), keys.end(), key) - keys.begin());
}

} // namespace

OrderGrid::OrderGrid(const std::vector<OrderItem>& items)
{
    for (const OrderItem& item : items)
        insert(item);
}

bool OrderGrid::isFinite(const OrderItem& item)
{
    return std::isfinite(item.position.x()) && std::isfinite(item.position.y());
}

void OrderGrid::insert(const OrderItem& item)
{
    if (!isFinite(item))
        return;
    insertGridKey(m_rows, std::floor(item.position.y() / rowSpacing));
    insertGridKey(m_columns, std::floor(item.position.x() / columnSpacing));
}

std::size_t OrderGrid::rowIndex(const OrderItem& item) const
{
    return gridKeyIndex(m_rows, std::floor(item.position.y() / rowSpacing));
}

std::size_t OrderGrid::columnIndex(const OrderItem& item) const
{
    return gridKeyIndex(m_columns, std::floor(item.position.x() / columnSpacing));
}
