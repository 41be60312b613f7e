// The mouse controller of a schedule view: hover feedback (hovered item, resize cursor), selection
// of items and guides, and four drag gestures (a range of empty cells, moving an occurrence,
// pulling its start or end edge, dragging a guide), snapped to a zoom-dependent time grid and to
// nearby item edges; Shift suspends the grid. The view forwards its mouse events; a finished
// gesture is reported through the pure virtual operations, which the application implements.
// The handler never changes the schedule itself.
#pragma once

#include "scheduling/views/cell_range.h"
#include "scheduling/views/click_counter.h"
#include "scheduling/views/position_quantisation.h"

#include <QDateTime>
#include <QPoint>
#include <QPointF>
#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>

class QMouseEvent;
class QWheelEvent;

namespace Scheduling {

struct EventInstance;
class SelectionHandler;
class ViewCoordinateMapper;
struct ViewTransform;

namespace Views {
class GuideGeometry;
class Item;
class ItemGeometry;
} // namespace Views

class MouseHandler
{
public:
    // Pixel tolerance of the item-edge and guide hit tests.
    static constexpr double itemEdgeMargin = 10.0;

    enum State : int {
        Idle = 0,
        PressedOnCells = 1,
        DraggingRange = 2,
        PressedOnItem = 3,
        MovingItem = 4,
        PressedOnEdge = 5,
        DraggingEdge = 6,
        PressedOnGuide = 7,
        DraggingGuide = 8,
        FirstSubclassState = 9,
        // From here on the pressed button is not tracked.
        FirstUntrackedState = 128
    };

    struct ItemEdgeSnap
    {
        QPoint cell;
        int edge = 0; // 0 start, 1 end
        Views::Item* item = nullptr;
        bool found = false;
    };

    explicit MouseHandler(ClickCounter::Clock clock = {});
    virtual ~MouseHandler();

    // start is strictly earlier than end.
    virtual void addNewRange(const QDateTime& start, const QDateTime& end) = 0;
    virtual void moveInstance(const EventInstance& occurrence, const QDateTime& start) = 0;
    virtual void modifyInstanceStart(const EventInstance& occurrence, const QDateTime& start) = 0;
    virtual void modifyInstanceEnd(const EventInstance& occurrence, const QDateTime& end) = 0;
    virtual bool handlePress(QMouseEvent* event, int clickCount);
    // States 9 and above.
    virtual bool handleMove(QMouseEvent* event);
    virtual bool handleRelease(QMouseEvent* event);

    bool mousePressEvent(QMouseEvent* event);
    // False for the double-click that duplicates a press less than 51 ms old.
    bool mouseDoubleClickEvent(QMouseEvent* event);
    bool mouseMoveEvent(QMouseEvent* event);
    bool mouseReleaseEvent(QMouseEvent* event);
    void leaveEvent();
    void wheelEvent(QWheelEvent* event);

    // Abandons the gesture and forgets the hover without touching any item.
    void cancel();
    void setEditingEnabled(bool enabled);
    bool isEditingEnabled() const { return m_editingEnabled; }
    void setSnapToItemEdges(bool snap) { m_snapToItemEdges = snap; }
    bool hasActiveRange() const { return m_range.isActive(); }
    Qt::CursorShape cursorShape() const { return Qt::CursorShape(m_cursorShape); }
    const Mouse::CellRange& cellRange() const { return m_range; }
    int state() const { return m_state; }
    Views::Item* hoveredItem() const { return m_hoveredItem; }
    int hoveredEdges() const { return m_hoveredEdges; }

    void setCoordinateMapper(const ViewCoordinateMapper* mapper);
    void setViewTransform(std::shared_ptr<ViewTransform> viewTransform);
    void setItemGeometry(std::shared_ptr<Views::ItemGeometry> geometry);
    void setGuideGeometry(std::shared_ptr<Views::GuideGeometry> geometry);
    void setSelectionHandler(std::shared_ptr<SelectionHandler> handler);
    void setLogicalSize(const QSize& size);

    QPoint cellAtPoint(const QPoint& point) const;
    QDateTime dateTimeAtCell(const QPoint& cell) const;
    Views::Item* itemAtPoint(const QPointF& point) const;

protected:
    void setState(int state) { m_state = state; }
    const ViewTransform& viewTransform() const { return *m_transform; }
    Mouse::CellRange& mutableCellRange() { return m_range; }

private:
    struct Anchor
    {
        int edge = 0;
        Views::Item* item = nullptr;
    };

    // Cells and time order.
    int laneOf(const QPoint& cell) const;
    int timeOf(const QPoint& cell) const;
    int laneLength() const;
    qint64 linearPosition(const QPoint& cell) const;
    qint64 linearDistance(const QPoint& a, const QPoint& b) const;
    bool earlier(const QPoint& a, const QPoint& b) const;
    int step() const;
    QPoint stepped(const QPoint& cell, int steps) const;

    // Pointer forms.
    QPointF fractionalCell(const QPointF& viewportPoint) const;
    static QPoint viewportPoint(const QMouseEvent* event);
    QPoint resizePointerCell(const QPoint& point) const;
    QPoint ceilingCell(const QPoint& point) const;

    QPoint quantised(const QPoint& cell, Mouse::PositionQuantisation::Rounding rounding) const;
    QPoint clampToVisible(const QPoint& cell) const;
    ItemEdgeSnap snapToItemEdge(const QPoint& cell, int flags) const;
    QPoint keepOrQuantise(const QPoint& candidate, const QPoint& initial) const;
    bool crossesInitial(const QPoint& edge, const QPoint& pointer, const QPoint& initial) const;
    bool pastDragThreshold(const QMouseEvent* event) const;

    bool pressOnEdgeOrGuide(QMouseEvent* event);
    bool pressOnCellsOrItem(QMouseEvent* event);
    void hover(const QPoint& point);
    void hoverItemAt(const QPoint& point);
    void setHoveredFlags(Views::Item* item, bool hovered);
    void restoreItemHover();
    int edgeUnderPointer(const QPoint& point) const;
    void updateHoveredGuide(const QPoint& point);
    bool progressGesture(QMouseEvent* event);
    std::pair<QPoint, QPoint> rangeEndpoints(const QPoint& point) const;
    void movePreview(const QPoint& point);
    void resizePreview(const QPoint& point);
    void setDraggedEdge(bool endEdge, const QPoint& cell);
    void dragHoveredGuide(const QPoint& point, bool startDragging);
    void dragGuide(const QPoint& point);
    void finishRange(const QPoint& point);
    void finishMove(const QPoint& point);
    void finishResize(const QPoint& point);
    void releaseGuide(const QPoint& point);

    std::int32_t m_state = Idle;
    bool m_editingEnabled = true;
    bool m_snapToItemEdges = true;
    ClickCounter m_clickCounter;
    std::int32_t m_pressedButton = 0;
    QPointF m_pressScreenPosition;
    QPoint m_pressCell;
    bool m_snappingSuspended = false;
    std::optional<Anchor> m_anchor;
    std::int32_t m_cursorShape = Qt::ArrowCursor;
    Mouse::CellRange m_range;
    Mouse::PositionQuantisation m_quantisation;
    Views::Item* m_hoveredItem = nullptr;
    std::int32_t m_hoveredEdges = 0;
    std::optional<int> m_hoveredGuide;
    const ViewCoordinateMapper* m_mapper = nullptr;
    std::shared_ptr<Views::ItemGeometry> m_itemGeometry;
    std::shared_ptr<Views::GuideGeometry> m_guideGeometry;
    std::shared_ptr<SelectionHandler> m_selectionHandler;
    std::shared_ptr<ViewTransform> m_transform;
};

} // namespace Scheduling
