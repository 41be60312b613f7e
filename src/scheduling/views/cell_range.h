// The cells of a schedule drag in progress (a new range of empty cells, or an occurrence being
// moved or resized) and the rectangles the renderer draws as its preview, one per lane.
// Orientation 2: lanes are columns of `rows` minutes; orientation 1: lanes are week rows.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

namespace Scheduling {

class ViewCoordinateMapper;

namespace Views {
class Item;
}

namespace Mouse {

class CellRange
{
public:
    void setLogicalSize(const QSize& size, int orientation);
    QSize logicalSize() const { return m_logicalSize; }
    int orientation() const { return m_orientation; }
    void setCoordinateMapper(const ViewCoordinateMapper* mapper) { m_mapper = mapper; }
    const ViewCoordinateMapper* coordinateMapper() const { return m_mapper; }

    // A new range from a to b (b exclusive along the time axis).
    void begin(const QPoint& a, const QPoint& b);
    void update(const QPoint& a, const QPoint& b);
    void clear();
    // The enabled flag of the item and its linked items.
    void setItemEnabled(bool enabled);
    // The cells of the item's occurrence; inactive until a drag changes them.
    void beginForItem(Views::Item* item);
    void translate(const QPoint& offset);
    void setStartCell(const QPoint& cell);
    void setEndCell(const QPoint& cell);
    QPoint startCell() const;
    QPoint pastEndCell() const;
    bool isNewRange() const { return !m_item; }
    // Whether beginForItem counted the item's end past the last lane: a week that stands for
    // every week placed it on the first lanes again, before the start.
    bool endWrapped() const { return m_endWrapped; }
    // A cell before or past its lane moved once into the previous or next lane.
    QPoint wrapCell(const QPoint& cell) const;

    QPoint start() const { return m_start; }
    QPoint end() const { return m_end; }
    Views::Item* item() const { return m_item; }
    bool isActive() const { return m_active; }
    bool highlight() const { return m_highlight; }
    const std::vector<QRect>& rectangles() const { return m_rectangles; }

private:
    int laneOf(const QPoint& cell) const;
    int timeOf(const QPoint& cell) const;
    QPoint cellAt(int lane, int time) const;
    int laneLength() const;
    int laneCount() const;
    void buildRectangles(const QPoint& a, const QPoint& b);
    void dropItem();

    QPoint m_start{0, 0};
    QPoint m_end{0, 0};
    Views::Item* m_item = nullptr;
    QSize m_logicalSize{-1, -1};
    std::int32_t m_orientation = 2;
    const ViewCoordinateMapper* m_mapper = nullptr;
    bool m_active = false;
    bool m_endWrapped = false;
    bool m_highlight = true;
    std::vector<QRect> m_rectangles;
};

} // namespace Mouse
} // namespace Scheduling
