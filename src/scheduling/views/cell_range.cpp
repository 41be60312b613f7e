#include "scheduling/views/cell_range.h"

#include "scheduling/event/event_instance.h"
#include "scheduling/views/view_coordinate_mapper.h"
#include "scheduling/views/view_item_cache.h"

#include <algorithm>
#include <cstdlib>

namespace Scheduling::Mouse {

void CellRange::setLogicalSize(const QSize& size, int orientation)
{
    m_logicalSize = size;
    m_orientation = orientation;
}

int CellRange::laneOf(const QPoint& cell) const
{
    return m_orientation == 2 ? cell.x() : cell.y();
}

int CellRange::timeOf(const QPoint& cell) const
{
    return m_orientation == 2 ? cell.y() : cell.x();
}

QPoint CellRange::cellAt(int lane, int time) const
{
    return m_orientation == 2 ? QPoint(lane, time) : QPoint(time, lane);
}

int CellRange::laneLength() const
{
    return m_orientation == 2 ? m_logicalSize.height() : m_logicalSize.width();
}

int CellRange::laneCount() const
{
    return m_orientation == 2 ? m_logicalSize.width() : m_logicalSize.height();
}

void CellRange::buildRectangles(const QPoint& a, const QPoint& b)
{
    m_rectangles.clear();
    const int laneA = laneOf(a);
    const int laneB = laneOf(b);
    const auto laneRect = [this](int lane, int from, int length) {
        return m_orientation == 2 ? QRect(lane, from, 1, length) : QRect(from, lane, length, 1);
    };
    if (laneA == laneB) {
        const int from = std::min(timeOf(a), timeOf(b));
        m_rectangles.push_back(laneRect(laneA, from, std::max(1, std::abs(timeOf(b) - timeOf(a)))));
        return;
    }
    const QPoint& p = laneA < laneB ? a : b;
    const QPoint& q = laneA < laneB ? b : a;
    const int length = laneLength();
    m_rectangles.push_back(laneRect(laneOf(p), timeOf(p), length - timeOf(p)));
    for (int lane = laneOf(p) + 1; lane < laneOf(q); ++lane)
        m_rectangles.push_back(laneRect(lane, 0, length));
    m_rectangles.push_back(laneRect(laneOf(q), 0, timeOf(q)));
}

void CellRange::setItemEnabled(bool enabled)
{
    if (!m_item)
        return;
    m_item->enabled = enabled;
    for (Views::Item* linked : m_item->linkedItems)
        linked->enabled = enabled;
}

void CellRange::dropItem()
{
    setItemEnabled(true);
    m_item = nullptr;
    m_start = QPoint(0, 0);
    m_end = QPoint(0, 0);
    m_endWrapped = false;
}

void CellRange::begin(const QPoint& a, const QPoint& b)
{
    dropItem();
    buildRectangles(a, b);
    m_active = !m_rectangles.empty();
}

void CellRange::update(const QPoint& a, const QPoint& b)
{
    buildRectangles(a, b);
    m_active = !m_rectangles.empty();
}

void CellRange::clear()
{
    dropItem();
    m_rectangles.clear();
    m_active = false;
}

void CellRange::beginForItem(Views::Item* item)
{
    clear();
    m_item = item;
    if (!item || !item->occurrence || !m_mapper)
        return;
    const QDateTime start = item->occurrence->start;
    m_start = m_mapper->cellAt(start, false);
    m_end = m_mapper->cellAt(start.addSecs(item->occurrence->duration), true);
    // A mapper whose week stands for every week places the end of an occurrence that runs over
    // the week's end on the first lanes again; count it past the last lane, so that the range
    // still runs from its start forwards.
    if (laneOf(m_end) < laneOf(m_start) ||
        (laneOf(m_end) == laneOf(m_start) && timeOf(m_end) < timeOf(m_start))) {
        m_end = cellAt(laneOf(m_end) + laneCount(), timeOf(m_end));
        m_endWrapped = true;
    }
    buildRectangles(m_start, m_end);
}

QPoint CellRange::wrapCell(const QPoint& cell) const
{
    const int time = timeOf(cell);
    const int length = laneLength();
    if (time < 0)
        return cellAt(laneOf(cell) - 1, time + length);
    if (time > length)
        return cellAt(laneOf(cell) + 1, time - length);
    return cell;
}

void CellRange::translate(const QPoint& offset)
{
    if (offset.isNull()) {
        m_active = false;
        setItemEnabled(true);
        return;
    }
    QPoint s = wrapCell(m_start + offset);
    QPoint e = wrapCell(m_end + offset);
    s = cellAt(std::min(laneOf(s), laneCount() - 1), timeOf(s));
    e = cellAt(std::max(laneOf(e), 0), timeOf(e));
    buildRectangles(s, e);
    m_active = true;
    setItemEnabled(false);
}

void CellRange::setEndCell(const QPoint& cell)
{
    if (m_item && cell == m_end) {
        m_active = false;
        setItemEnabled(false);
        return;
    }
    const QPoint s = startCell();
    QPoint end = cell;
    if (!(laneOf(cell) > laneOf(s)))
        end = m_orientation == 2 ? QPoint(s.x(), std::max(s.y() + 1, cell.y()))
                                 : QPoint(std::max(s.x() + 1, cell.x()), s.y());
    buildRectangles(s, end);
    m_active = !m_rectangles.empty();
    setItemEnabled(true);
}

void CellRange::setStartCell(const QPoint& cell)
{
    if (m_item && cell == m_start) {
        m_active = false;
        setItemEnabled(false);
        return;
    }
    const QPoint e = pastEndCell();
    QPoint start = cell;
    if (!(laneOf(cell) < laneOf(e)))
        start = m_orientation == 2 ? QPoint(e.x(), std::min(cell.y(), e.y() - 1))
                                   : QPoint(std::min(cell.x(), e.x() - 1), e.y());
    buildRectangles(start, e);
    m_active = !m_rectangles.empty();
    setItemEnabled(true);
}

QPoint CellRange::startCell() const
{
    return m_rectangles.empty() ? QPoint(0, 0) : m_rectangles.front().topLeft();
}

QPoint CellRange::pastEndCell() const
{
    if (m_rectangles.empty())
        return QPoint(0, 0);
    const QRect& last = m_rectangles.back();
    return m_orientation == 2 ? QPoint(last.right(), last.bottom() + 1)
                              : QPoint(last.right() + 1, last.bottom());
}

} // namespace Scheduling::Mouse
