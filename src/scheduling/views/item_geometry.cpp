#include "scheduling/views/item_geometry.h"

#include "scheduling/views/view_item_cache.h"

#include <climits>
#include <cmath>

namespace Scheduling::Views {

ItemGeometry::ItemGeometry(std::shared_ptr<ViewTransform> transform, const ItemCache* cache)
    : m_transform(std::move(transform)), m_cache(cache)
{
}

int ItemGeometry::stackingOrientation() const
{
    return m_cache ? m_cache->stackingOrientation() : (m_transform->orientation == 2 ? 1 : 2);
}

Item* ItemGeometry::itemAt(const QPointF& point) const
{
    if (!m_cache)
        return nullptr;
    const QPointF q = m_transform->inverse.map(point - QPointF(m_transform->bodyOrigin()));
    if (!(q.x() > 0.0) || !(q.y() > 0.0))
        return nullptr;
    double cellX = 0.0;
    double cellY = 0.0;
    const QPointF f(std::modf(q.x(), &cellX), std::modf(q.y(), &cellY));
    const QPoint cell(static_cast<int>(cellX), static_cast<int>(cellY));
    const std::vector<Item*> bySlot = m_cache->itemsAt(cell);
    if (bySlot.empty())
        return nullptr;
    const int n = static_cast<int>(bySlot.size());
    const int index = m_transform->isFixedThickness() ? stackIndexFixed(f) : stackIndex(f, n);
    if (index < 0 || index >= n || !bySlot[static_cast<std::size_t>(index)])
        return nullptr;
    Item* item = bySlot[static_cast<std::size_t>(index)];
    const int zones = marginZones(f);
    if (zones == 0 || marginZoneHits(*item, cell, zones))
        return item;
    return nullptr;
}

Item* ItemGeometry::enabledItemAt(const QPoint& point) const
{
    Item* item = itemAt(QPointF(point));
    return item && item->enabled ? item : nullptr;
}

std::pair<QPoint, QPoint> ItemGeometry::cellSpan(int distance, const QPoint& cell) const
{
    if (m_transform->orientation == 1)
        return {QPoint(cell.x() - distance, cell.y()), QPoint(cell.x() + distance, cell.y())};
    return {QPoint(cell.x(), cell.y() - distance), QPoint(cell.x(), cell.y() + distance)};
}

std::vector<Item*> ItemGeometry::itemsStartingNear(int distance, const QPoint& cell) const
{
    if (!m_cache)
        return {};
    const auto [a, b] = cellSpan(distance, cell);
    return m_cache->itemsStartingBetween(a, b);
}

std::vector<Item*> ItemGeometry::itemsEndingNear(int distance, const QPoint& cell) const
{
    if (!m_cache)
        return {};
    const auto [a, b] = cellSpan(distance, cell);
    return m_cache->itemsEndingBetween(a, b);
}

std::pair<double, int> ItemGeometry::stretchThickness(int n) const
{
    const double extent = m_transform->laneExtent(stackingOrientation());
    return {(extent - (n - 1) * m_transform->scaledItemSpacing()) / n, n - 1};
}

int ItemGeometry::stackIndex(const QPointF& f, int n) const
{
    const double s = m_transform->scaledItemSpacing();
    const double t = m_transform->isFixedThickness() ? m_transform->scaledItemThickness()
                                                     : stretchThickness(n).first;
    const QMarginsF margins = m_transform->scaledItemMargins();
    const double p = stackingOrientation() == 1
                         ? m_transform->cellSize.width() * f.x() - margins.left()
                         : m_transform->cellSize.height() * f.y() - margins.top();
    double whole = 0.0;
    const double r = std::modf(p / (t + s), &whole);
    if (r > 0.0 && r < 1.0 - s / (t + s))
        return static_cast<int>(whole);
    return -1;
}

int ItemGeometry::stackIndexFixed(const QPointF& f) const
{
    if (m_transform->effectiveVisibleItemCount() == INT_MAX)
        return stackIndex(f, INT_MAX);
    const double s = m_transform->scaledItemSpacing();
    const double t = m_transform->scaledItemThickness();
    const double a = (m_transform->laneExtent(stackingOrientation()) + s) / (t + s);
    const int i = stackIndex(f, static_cast<int>(a));
    return a - i < 1.0 ? -1 : i;
}

int ItemGeometry::marginZones(const QPointF& f) const
{
    const QSizeF cell = m_transform->cellSize;
    const QMarginsF margins = m_transform->scaledItemMargins();
    const double px = f.x() * cell.width();
    const double py = f.y() * cell.height();
    int zones = 0;
    if (px < margins.left())
        zones |= 2;
    else if (px > cell.width() - margins.right())
        zones |= 8;
    if (py < margins.top())
        zones |= 1;
    else if (py > cell.height() - margins.bottom())
        zones |= 4;
    return zones;
}

bool ItemGeometry::marginZoneHits(const Item& item, const QPoint& cell, int zones) const
{
    const int o = m_transform->orientation;
    if (stackingOrientation() == 2) {
        if (zones & (1 | 4))
            return false;
        if (zones & 8)
            return cell.x() + 1 >= item.endAlong(o) ? continuesAfter<1>(item.partKind, o) : true;
        if (zones & 2)
            return item.positionAlong(o) >= cell.x() ? continuesBefore<1>(item.partKind, o) : true;
        return false;
    }
    if (zones & (2 | 8))
        return false;
    if (zones & 4)
        return cell.y() + 1 >= item.endAlong(o) ? continuesAfter<2>(item.partKind, o) : true;
    if (zones & 1)
        return item.positionAlong(o) >= cell.y() ? continuesBefore<2>(item.partKind, o) : true;
    return false;
}

} // namespace Scheduling::Views
