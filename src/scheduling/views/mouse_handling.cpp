#include "scheduling/views/mouse_handling.h"

#include "scheduling/event/event_instance.h"
#include "scheduling/views/guide_geometry.h"
#include "scheduling/views/item_geometry.h"
#include "scheduling/views/mouse_area_guide.h"
#include "scheduling/views/selection_handler.h"
#include "scheduling/views/view_coordinate_mapper.h"
#include "scheduling/views/view_item_cache.h"
#include "scheduling/views/view_transform.h"
#include "zelkor_core/assertions.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>
#include <cstdlib>

namespace Scheduling {

using Rounding = Mouse::PositionQuantisation::Rounding;

namespace {

// A double-click event this soon after its press repeats that press.
constexpr std::int64_t duplicateDoubleClickMicroseconds = 51000;
constexpr std::uint8_t minimumStepPixels = 20;

bool isResizeCursor(int shape)
{
    return shape == Qt::SizeVerCursor || shape == Qt::SizeHorCursor;
}

} // namespace

MouseHandler::MouseHandler(ClickCounter::Clock clock)
    : m_clickCounter(std::move(clock)), m_transform(std::make_shared<ViewTransform>())
{
    m_quantisation.setMinimumSpacing(minimumStepPixels);
    m_quantisation.setAxes(m_transform->orientation);
}

MouseHandler::~MouseHandler() = default;

bool MouseHandler::handlePress(QMouseEvent*, int)
{
    return false;
}

bool MouseHandler::handleMove(QMouseEvent*)
{
    return false;
}

bool MouseHandler::handleRelease(QMouseEvent*)
{
    return false;
}

void MouseHandler::setCoordinateMapper(const ViewCoordinateMapper* mapper)
{
    m_mapper = mapper;
    m_range.setCoordinateMapper(mapper);
}

void MouseHandler::setViewTransform(std::shared_ptr<ViewTransform> viewTransform)
{
    ZELKOR_ASSERT(viewTransform);
    m_transform = std::move(viewTransform);
    m_quantisation.setAxes(m_transform->orientation);
}

void MouseHandler::setItemGeometry(std::shared_ptr<Views::ItemGeometry> geometry)
{
    m_itemGeometry = std::move(geometry);
}

void MouseHandler::setGuideGeometry(std::shared_ptr<Views::GuideGeometry> geometry)
{
    m_guideGeometry = std::move(geometry);
}

void MouseHandler::setSelectionHandler(std::shared_ptr<SelectionHandler> handler)
{
    m_selectionHandler = std::move(handler);
}

void MouseHandler::setLogicalSize(const QSize& size)
{
    m_range.setLogicalSize(size, m_transform->orientation);
}

// --- cells and time order

int MouseHandler::laneOf(const QPoint& cell) const
{
    return m_transform->orientation == 2 ? cell.x() : cell.y();
}

int MouseHandler::timeOf(const QPoint& cell) const
{
    return m_transform->orientation == 2 ? cell.y() : cell.x();
}

int MouseHandler::laneLength() const
{
    const QSize size = m_range.logicalSize();
    return m_transform->orientation == 2 ? size.height() : size.width();
}

qint64 MouseHandler::linearPosition(const QPoint& cell) const
{
    return qint64(laneOf(cell)) * laneLength() + timeOf(cell);
}

qint64 MouseHandler::linearDistance(const QPoint& a, const QPoint& b) const
{
    return std::abs(linearPosition(a) - linearPosition(b));
}

bool MouseHandler::earlier(const QPoint& a, const QPoint& b) const
{
    if (laneOf(a) != laneOf(b))
        return laneOf(a) < laneOf(b);
    return timeOf(a) < timeOf(b);
}

int MouseHandler::step() const
{
    const QPoint s = m_quantisation.step();
    return m_transform->orientation == 2 ? s.y() : s.x();
}

QPoint MouseHandler::stepped(const QPoint& cell, int steps) const
{
    const int by = steps * step();
    return m_transform->orientation == 2 ? cell + QPoint(0, by) : cell + QPoint(by, 0);
}

// --- pointer forms

QPoint MouseHandler::viewportPoint(const QMouseEvent* event)
{
    return QPoint(qRound(event->localPos().x()), qRound(event->localPos().y()));
}

QPointF MouseHandler::fractionalCell(const QPointF& point) const
{
    return m_transform->inverse.map(point - QPointF(m_transform->bodyOrigin()));
}

QPoint MouseHandler::cellAtPoint(const QPoint& point) const
{
    const QPointF f = fractionalCell(QPointF(point));
    return QPoint(int(std::floor(f.x())), int(std::floor(f.y())));
}

QPoint MouseHandler::resizePointerCell(const QPoint& point) const
{
    const QPointF f = fractionalCell(QPointF(point));
    if (m_transform->orientation == 2)
        return QPoint(int(std::floor(f.x())), int(std::round(f.y())));
    return QPoint(int(std::round(f.x())), int(std::floor(f.y())));
}

QPoint MouseHandler::ceilingCell(const QPoint& point) const
{
    const QPointF f = fractionalCell(QPointF(point));
    if (m_transform->orientation == 2)
        return QPoint(int(std::floor(f.x())), int(std::ceil(f.y())));
    return QPoint(int(std::ceil(f.x())), int(std::floor(f.y())));
}

QDateTime MouseHandler::dateTimeAtCell(const QPoint& cell) const
{
    return m_mapper ? m_mapper->dateTimeAt(cell) : QDateTime();
}

Views::Item* MouseHandler::itemAtPoint(const QPointF& point) const
{
    return m_itemGeometry ? m_itemGeometry->itemAt(point) : nullptr;
}

// --- snapping

QPoint MouseHandler::quantised(const QPoint& cell, Rounding rounding) const
{
    return m_snappingSuspended ? cell : m_quantisation.quantise(cell, rounding);
}

QPoint MouseHandler::clampToVisible(const QPoint& cell) const
{
    const QSize size = m_range.logicalSize();
    const QPointF topLeft = m_transform->inverse.map(QPointF(0, 0));
    const QPointF bottomRight = m_transform->inverse.map(
        QPointF(m_transform->bodyBottomRight() - m_transform->bodyOrigin()));
    const int minX = std::max(0, int(std::floor(topLeft.x())));
    const int minY = std::max(0, int(std::floor(topLeft.y())));
    const int maxX = std::min(size.width(), int(std::round(bottomRight.x())));
    const int maxY = std::min(size.height(), int(std::round(bottomRight.y())));
    const auto clamp = [](int v, int lo, int hi) { return v < lo ? lo : std::min(v, hi); };
    const bool toLaneEnd = m_state == DraggingRange || m_state == DraggingEdge;
    const int x = cell.x();
    const int y = cell.y();
    if (m_transform->orientation == 2) {
        if (x < minX)
            return toLaneEnd ? QPoint(minX, 0) : QPoint(minX, clamp(y, minY, maxY));
        if (x >= maxX)
            return toLaneEnd ? QPoint(maxX - 1, size.height())
                             : QPoint(maxX - 1, clamp(y, minY, maxY));
        return QPoint(x, clamp(y, minY, maxY));
    }
    if (y < minY)
        return toLaneEnd ? QPoint(0, minY) : QPoint(clamp(x, minX, maxX), minY);
    if (y >= maxY)
        return toLaneEnd ? QPoint(size.width(), maxY - 1) : QPoint(clamp(x, minX, maxX), maxY - 1);
    return QPoint(clamp(x, minX, maxX), y);
}

MouseHandler::ItemEdgeSnap MouseHandler::snapToItemEdge(const QPoint& cell, int flags) const
{
    ItemEdgeSnap result;
    if (!m_snapToItemEdges || !m_itemGeometry)
        return result;
    const int tolerance = qRound(1.5 * step());
    const int orientation = m_transform->orientation;
    const auto skipped = [&](Views::Item* item, int edge) {
        return ((flags & 4) && item == m_hoveredItem) ||
               ((flags & 8) && m_anchor && m_anchor->edge == edge && m_anchor->item == item);
    };
    const auto nearest = [&](const std::vector<Views::Item*>& items, int edge) {
        ItemEdgeSnap best;
        qint64 bestDistance = 0;
        for (Views::Item* item : items) {
            if (skipped(item, edge))
                continue;
            const QPoint edgeCell =
                edge == 0 ? item->position
                          : (orientation == 2 ? item->position + QPoint(0, item->span)
                                              : item->position + QPoint(item->span, 0));
            const qint64 distance = linearDistance(edgeCell, cell);
            if (!best.found || distance < bestDistance) {
                best = {edgeCell, edge, item, true};
                bestDistance = distance;
            }
        }
        return std::make_pair(best, bestDistance);
    };
    std::pair<ItemEdgeSnap, qint64> start;
    std::pair<ItemEdgeSnap, qint64> end;
    if (flags & 1)
        start = nearest(m_itemGeometry->itemsStartingNear(tolerance, cell), 0);
    if (flags & 2)
        end = nearest(m_itemGeometry->itemsEndingNear(tolerance, cell), 1);
    if (start.first.found && (!end.first.found || start.second < end.second))
        return start.first;
    return end.first;
}

QPoint MouseHandler::keepOrQuantise(const QPoint& candidate, const QPoint& initial) const
{
    const QPoint q = quantised(candidate, Rounding::Nearest);
    return linearDistance(candidate, initial) < linearDistance(candidate, q) ? initial : q;
}

bool MouseHandler::crossesInitial(const QPoint& edge, const QPoint& pointer,
                                  const QPoint& initial) const
{
    return (earlier(edge, initial) && earlier(initial, pointer)) ||
           (earlier(pointer, initial) && earlier(initial, edge));
}

bool MouseHandler::pastDragThreshold(const QMouseEvent* event) const
{
    const QPointF offset = event->screenPos() - m_pressScreenPosition;
    return std::abs(offset.x()) + std::abs(offset.y()) >= QApplication::startDragDistance() &&
           (event->buttons() & Qt::LeftButton);
}

// --- press

bool MouseHandler::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_clickCounter.now() - m_clickCounter.lastPressTime() < duplicateDoubleClickMicroseconds)
        return false;
    return mousePressEvent(event);
}

bool MouseHandler::mousePressEvent(QMouseEvent* event)
{
    const int clickCount = m_clickCounter.registerPress(*event);
    m_quantisation.updateCellSize(m_transform->cellSize);
    m_snappingSuspended = event->modifiers() & Qt::ShiftModifier;
    if (m_state == Idle || m_state >= FirstUntrackedState) {
        if (handlePress(event, clickCount))
            return true;
    }
    if (m_state < FirstUntrackedState) {
        if (event->buttons() != event->button())
            return false;
        m_pressedButton = int(event->button());
    }
    if (isResizeCursor(m_cursorShape))
        return pressOnEdgeOrGuide(event);
    return pressOnCellsOrItem(event);
}

bool MouseHandler::pressOnEdgeOrGuide(QMouseEvent* event)
{
    if (m_hoveredGuide) {
        MouseAreaGuide* guide =
            m_guideGeometry ? m_guideGeometry->interactiveGuide(*m_hoveredGuide) : nullptr;
        if (guide) {
            if (m_selectionHandler)
                m_selectionHandler->selectGuide(guide);
            m_state = PressedOnGuide;
        } else {
            m_hoveredGuide.reset();
            restoreItemHover();
        }
    } else if (m_hoveredItem) {
        m_pressScreenPosition = event->screenPos();
        m_pressCell = cellAtPoint(viewportPoint(event));
        m_range.beginForItem(m_hoveredItem);
        m_state = PressedOnEdge;
        if (m_selectionHandler)
            m_selectionHandler->press(m_hoveredItem, event->modifiers());
    }
    return true;
}

bool MouseHandler::pressOnCellsOrItem(QMouseEvent* event)
{
    const QPoint point = viewportPoint(event);
    Views::Item* item = m_itemGeometry ? m_itemGeometry->enabledItemAt(point) : nullptr;
    if (m_selectionHandler) {
        if (item)
            m_selectionHandler->press(item, event->modifiers());
        else
            m_selectionHandler->clear();
    }
    if (!m_editingEnabled)
        return true;
    m_pressScreenPosition = event->screenPos();
    const QPoint floor = cellAtPoint(point);
    if (item) {
        m_pressCell = clampToVisible(quantised(floor, Rounding::Nearest));
        m_range.beginForItem(item);
        m_state = PressedOnItem;
        return true;
    }
    const ItemEdgeSnap edge = snapToItemEdge(floor, 1 | 2);
    if (edge.found) {
        m_pressCell = edge.cell;
        m_anchor = Anchor{edge.edge, edge.item};
    } else {
        m_pressCell = clampToVisible(quantised(floor, Rounding::Down));
    }
    m_state = PressedOnCells;
    return true;
}

// --- hover

void MouseHandler::setHoveredFlags(Views::Item* item, bool hovered)
{
    if (!item)
        return;
    item->hovered = hovered;
    for (Views::Item* linked : item->linkedItems)
        linked->hovered = hovered;
}

void MouseHandler::restoreItemHover()
{
    setHoveredFlags(m_hoveredItem, true);
}

void MouseHandler::hoverItemAt(const QPoint& point)
{
    Views::Item* item = m_itemGeometry ? m_itemGeometry->enabledItemAt(point) : nullptr;
    if (item == m_hoveredItem)
        return;
    setHoveredFlags(m_hoveredItem, false);
    m_hoveredItem = item;
    if (!m_hoveredGuide)
        setHoveredFlags(item, true);
}

int MouseHandler::edgeUnderPointer(const QPoint& point) const
{
    if (!m_hoveredItem)
        return 0;
    const QPointF d = QPointF(point - m_transform->bodyOrigin());
    const QPoint c = cellAtPoint(point);
    const int orientation = m_transform->orientation;
    const QRect r = m_hoveredItem->cellRect(orientation);
    const QMarginsF margins = m_transform->scaledItemMargins();
    if (m_hoveredItem->endsHere()) {
        const QPointF mapped = m_transform->transform.map(QPointF(r.bottomRight() + QPoint(1, 1)));
        if (orientation == 2 &&
            std::abs(d.y() - (mapped.y() - margins.bottom())) <= itemEdgeMargin &&
            c.x() == r.left())
            return 4;
        if (orientation == 1 &&
            std::abs(d.x() - (mapped.x() - margins.right())) <= itemEdgeMargin && c.y() == r.top())
            return 8;
    } else if (m_hoveredItem->startsHere()) {
        const QPointF mapped = m_transform->transform.map(QPointF(r.topLeft()));
        if (orientation == 2 && std::abs(d.y() - (mapped.y() + margins.top())) <= itemEdgeMargin &&
            c.x() == r.left())
            return 1;
        if (orientation == 1 && std::abs(d.x() - (mapped.x() + margins.left())) <= itemEdgeMargin &&
            c.y() == r.top())
            return 2;
    }
    return 0;
}

void MouseHandler::updateHoveredGuide(const QPoint& point)
{
    const bool wasHovered = m_hoveredGuide.has_value();
    MouseAreaGuide* previous = (m_hoveredGuide && m_guideGeometry)
                                   ? m_guideGeometry->interactiveGuide(*m_hoveredGuide)
                                   : nullptr;
    MouseAreaGuide* guide =
        m_guideGeometry ? m_guideGeometry->guideAt(QPointF(point), itemEdgeMargin) : nullptr;
    if (guide) {
        guide->setHovered(true);
        if (previous && previous != guide && previous->id() != guide->id())
            previous->setHovered(false);
        m_hoveredGuide = guide->id();
    } else {
        m_hoveredGuide.reset();
        if (previous)
            previous->setHovered(false);
    }
    if (m_hoveredItem && (guide || wasHovered))
        setHoveredFlags(m_hoveredItem, !guide);
}

void MouseHandler::hover(const QPoint& point)
{
    updateHoveredGuide(point);
    m_hoveredEdges = edgeUnderPointer(point);
    if (m_hoveredGuide) {
        MouseAreaGuide* guide =
            m_guideGeometry ? m_guideGeometry->interactiveGuide(*m_hoveredGuide) : nullptr;
        if (guide) {
            m_cursorShape = guide->orientation() == 1 ? Qt::SizeVerCursor : Qt::SizeHorCursor;
            return;
        }
        m_hoveredGuide.reset();
        restoreItemHover();
    }
    if (m_hoveredItem && (m_hoveredEdges == 1 || m_hoveredEdges == 4)) {
        m_cursorShape = Qt::SizeVerCursor;
        return;
    }
    if (m_hoveredItem && (m_hoveredEdges == 2 || m_hoveredEdges == 8)) {
        m_cursorShape = Qt::SizeHorCursor;
        return;
    }
    m_cursorShape = Qt::ArrowCursor;
    hoverItemAt(point);
}

// --- moves

bool MouseHandler::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = viewportPoint(event);
    if (!m_editingEnabled) {
        hoverItemAt(point);
        return true;
    }
    if (m_state == Idle) {
        hover(point);
        return true;
    }
    return progressGesture(event);
}

bool MouseHandler::progressGesture(QMouseEvent* event)
{
    m_quantisation.updateCellSize(m_transform->cellSize);
    m_snappingSuspended = event->modifiers() & Qt::ShiftModifier;
    const QPoint point = viewportPoint(event);
    switch (m_state) {
    case PressedOnCells:
        if (pastDragThreshold(event)) {
            const auto [from, to] = rangeEndpoints(point);
            m_range.begin(from, to);
            m_state = DraggingRange;
        }
        break;
    case DraggingRange: {
        const auto [from, to] = rangeEndpoints(point);
        m_range.update(from, to);
        break;
    }
    case PressedOnItem:
        if (pastDragThreshold(event)) {
            m_state = MovingItem;
            movePreview(point);
        }
        break;
    case MovingItem:
        movePreview(point);
        break;
    case PressedOnEdge:
        if (pastDragThreshold(event)) {
            m_state = DraggingEdge;
            resizePreview(point);
        }
        break;
    case DraggingEdge:
        resizePreview(point);
        break;
    case PressedOnGuide:
        if (pastDragThreshold(event)) {
            dragHoveredGuide(point, true);
            m_state = DraggingGuide;
        }
        break;
    case DraggingGuide:
        dragHoveredGuide(point, false);
        break;
    default:
        if (m_state >= FirstSubclassState)
            return handleMove(event);
        break;
    }
    return true;
}

std::pair<QPoint, QPoint> MouseHandler::rangeEndpoints(const QPoint& point) const
{
    const QPoint f = cellAtPoint(point);
    if (!earlier(f, m_pressCell)) {
        const QPoint c = ceilingCell(point);
        const ItemEdgeSnap edge = snapToItemEdge(c, 1 | 2 | 8);
        QPoint to = edge.found ? edge.cell : clampToVisible(quantised(c, Rounding::Nearest));
        if (to == m_pressCell)
            to = stepped(m_pressCell, 1);
        return {m_pressCell, to};
    }
    const ItemEdgeSnap edge = snapToItemEdge(f, m_anchor ? 1 | 2 | 8 : 1 | 2);
    QPoint from = edge.found ? edge.cell : clampToVisible(quantised(f, Rounding::Nearest));
    if (!m_anchor)
        return {from, stepped(m_pressCell, 1)};
    if (from == m_pressCell)
        from = stepped(m_pressCell, -1);
    return {from, m_pressCell};
}

void MouseHandler::movePreview(const QPoint& point)
{
    const QPoint cell = clampToVisible(cellAtPoint(point));
    const QPoint delta = cell - m_pressCell;
    if (delta.isNull()) {
        m_range.translate(QPoint(0, 0));
        return;
    }
    const QPoint initial = m_range.start();
    const QPoint candidate = initial + delta;
    const ItemEdgeSnap edge = snapToItemEdge(candidate, 1 | 2 | 4);
    const QPoint start = edge.found && !crossesInitial(edge.cell, cell, initial)
                             ? edge.cell
                             : keepOrQuantise(candidate, initial);
    m_range.translate(start - initial);
}

void MouseHandler::setDraggedEdge(bool endEdge, const QPoint& cell)
{
    if (endEdge)
        m_range.setEndCell(cell);
    else
        m_range.setStartCell(cell);
}

void MouseHandler::resizePreview(const QPoint& point)
{
    const bool endEdge = m_hoveredEdges == 4 || m_hoveredEdges == 8;
    const QPoint ref = endEdge ? m_range.end() : m_range.start();
    const QPoint other = endEdge ? m_range.start() : m_range.end();
    QPoint pointer = resizePointerCell(point);
    // An item running over the end of a week that stands for every week ends past the last lane
    // (CellRange::beginForItem); its end edge is dragged in the first lanes, so count the
    // pointer past the last lane too.
    const bool columns = m_transform->orientation == 2;
    const int lanes = columns ? m_range.logicalSize().width() : m_range.logicalSize().height();
    const auto lane = [columns](const QPoint& cell) { return columns ? cell.x() : cell.y(); };
    if (endEdge && m_range.endWrapped() && lanes > 0 && lane(ref) >= lanes &&
        lane(pointer) < lane(other))
        pointer += columns ? QPoint(lanes, 0) : QPoint(0, lanes);
    if (pointer == ref) {
        setDraggedEdge(endEdge, pointer);
        return;
    }
    const ItemEdgeSnap edge = snapToItemEdge(pointer, 1 | 2 | 4);
    if (edge.found && (endEdge ? earlier(other, edge.cell) : earlier(edge.cell, other)) &&
        !crossesInitial(edge.cell, pointer, ref)) {
        setDraggedEdge(endEdge, edge.cell);
        return;
    }
    const QPoint q = keepOrQuantise(pointer, ref);
    if (q == ref) {
        setDraggedEdge(endEdge, q);
        return;
    }
    const QPoint o = quantised(other, Rounding::Nearest);
    if (endEdge) {
        const QPoint limit = !earlier(other, o) ? stepped(o, 1) : o;
        setDraggedEdge(true, earlier(q, limit) ? limit : q);
    } else {
        const QPoint limit = !earlier(o, other) ? stepped(o, -1) : o;
        setDraggedEdge(false, earlier(limit, q) ? limit : q);
    }
}

void MouseHandler::dragHoveredGuide(const QPoint& point, bool startDragging)
{
    MouseAreaGuide* guide = (m_hoveredGuide && m_guideGeometry)
                                ? m_guideGeometry->interactiveGuide(*m_hoveredGuide)
                                : nullptr;
    if (!guide) {
        m_hoveredGuide.reset();
        return;
    }
    if (startDragging)
        guide->setDragging(true);
    dragGuide(point);
}

void MouseHandler::dragGuide(const QPoint& point)
{
    MouseAreaGuide* guide = m_guideGeometry->interactiveGuide(*m_hoveredGuide);
    const QPoint cell = clampToVisible(quantised(cellAtPoint(point), Rounding::Nearest));
    const QPoint mapped = m_transform->transform.map(cell);
    if (guide->orientation() == 1)
        guide->setPosition(mapped.y() - int(m_transform->transform.dy()));
    else
        guide->setPosition(mapped.x() - int(m_transform->transform.dx()));
}

// --- release

bool MouseHandler::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_state < FirstUntrackedState) {
        if (int(event->button()) != m_pressedButton)
            return false;
        m_pressedButton = 0;
    }
    if (m_selectionHandler)
        m_selectionHandler->release();
    if (m_state > DraggingGuide)
        return handleRelease(event);
    const QPoint point = viewportPoint(event);
    switch (m_state) {
    case Idle:
        return false;
    case DraggingRange:
        m_range.clear();
        finishRange(point);
        break;
    case PressedOnItem:
        m_range.clear();
        break;
    case MovingItem:
        finishMove(point);
        m_range.clear();
        break;
    case PressedOnEdge:
        m_range.clear();
        break;
    case DraggingEdge:
        finishResize(point);
        m_range.clear();
        break;
    case DraggingGuide:
        releaseGuide(point);
        break;
    default:
        break;
    }
    m_pressScreenPosition = QPointF();
    m_pressCell = QPoint();
    m_anchor.reset();
    m_state = Idle;
    return true;
}

void MouseHandler::finishRange(const QPoint& point)
{
    const auto [from, to] = rangeEndpoints(point);
    const QDateTime t1 = dateTimeAtCell(from);
    const QDateTime t2 = dateTimeAtCell(to);
    if (t1 < t2)
        addNewRange(t1, t2);
    else if (t2 < t1)
        addNewRange(t2, t1);
}

void MouseHandler::finishMove(const QPoint& point)
{
    movePreview(point);
    Views::Item* item = m_range.item();
    if (!m_range.isActive() || !item || !m_mapper || !item->occurrence)
        return;
    const QDateTime start = item->occurrence->start;
    const QDateTime t0 = m_mapper->dateTimeAt(m_mapper->cellAt(start, false));
    const QDateTime t1 = m_mapper->dateTimeAt(m_range.startCell());
    moveInstance(*item->occurrence, start.addSecs(t0.secsTo(t1)));
}

void MouseHandler::finishResize(const QPoint& point)
{
    resizePreview(point);
    if (!m_range.isActive() || !m_hoveredItem || !m_hoveredItem->occurrence)
        return;
    const EventInstance& occurrence = *m_hoveredItem->occurrence;
    if (m_hoveredEdges == 4 || m_hoveredEdges == 8)
        modifyInstanceEnd(occurrence, dateTimeAtCell(m_range.pastEndCell()));
    else if (m_hoveredEdges == 1 || m_hoveredEdges == 2)
        modifyInstanceStart(occurrence, dateTimeAtCell(m_range.startCell()));
}

void MouseHandler::releaseGuide(const QPoint& point)
{
    MouseAreaGuide* guide = (m_hoveredGuide && m_guideGeometry)
                                ? m_guideGeometry->interactiveGuide(*m_hoveredGuide)
                                : nullptr;
    if (guide) {
        dragGuide(point);
        guide->setDragging(false);
        return;
    }
    m_hoveredGuide.reset();
    restoreItemHover();
}

// --- cancel, leave, wheel

void MouseHandler::cancel()
{
    m_range.clear();
    m_hoveredItem = nullptr;
    m_hoveredEdges = 0;
    m_hoveredGuide.reset();
    m_cursorShape = Qt::ArrowCursor;
    m_state = Idle;
}

void MouseHandler::setEditingEnabled(bool enabled)
{
    cancel();
    m_editingEnabled = enabled;
}

void MouseHandler::leaveEvent()
{
    if (m_state != Idle)
        return;
    setHoveredFlags(m_hoveredItem, false);
    m_hoveredItem = nullptr;
}

void MouseHandler::wheelEvent(QWheelEvent* event)
{
    if (m_state != Idle)
        return;
    hoverItemAt(QPoint(qRound(event->position().x()), qRound(event->position().y())));
}

} // namespace Scheduling
