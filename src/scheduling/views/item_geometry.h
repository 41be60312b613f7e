// Which item of a schedule view lies under a viewport point, by the stacking rule the renderer
// lays items out with, and which items start or end near a cell. Created by the view and shared
// with its mouse handler.
#pragma once

#include "scheduling/views/view_transform.h"

#include <QPoint>
#include <QPointF>

#include <memory>
#include <utility>
#include <vector>

namespace Scheduling::Views {

class Item;
class ItemCache;

class ItemGeometry
{
public:
    ItemGeometry(std::shared_ptr<ViewTransform> transform, const ItemCache* cache);

    void setItemCache(const ItemCache* cache) { m_cache = cache; }
    const ItemCache* itemCache() const { return m_cache; }

    Item* itemAt(const QPointF& point) const;
    // itemAt, but null for a disabled item.
    Item* enabledItemAt(const QPoint& point) const;
    // Items starting (ending) within distance cells of cell along the time axis.
    std::vector<Item*> itemsStartingNear(int distance, const QPoint& cell) const;
    std::vector<Item*> itemsEndingNear(int distance, const QPoint& cell) const;
    std::pair<QPoint, QPoint> cellSpan(int distance, const QPoint& cell) const;
    // The thickness of each of n stretched items in a lane, and the n - 1 gaps between them.
    std::pair<double, int> stretchThickness(int n) const;

    // The stack slot at the fractional cell position f among n stacked items; -1 in a gap.
    int stackIndex(const QPointF& f, int n) const;
    int stackIndexFixed(const QPointF& f) const;
    // Edge flags (1 top, 2 left, 4 bottom, 8 right) of the item margins that f lies in.
    int marginZones(const QPointF& f) const;
    bool marginZoneHits(const Item& item, const QPoint& cell, int zones) const;

private:
    int stackingOrientation() const;

    std::shared_ptr<ViewTransform> m_transform;
    const ItemCache* m_cache = nullptr;
};

} // namespace Scheduling::Views
