// The tool that draws a new space inside the active space: a rectangle by pressing and
// dragging, or a polygon by clicking its corners and closing it on the first. The preview is
// dotted over a solid underlay, in the error colour while the shape would cross or leave the
// parent's outline or cross itself. The corners of a polygon are steps of an undo stack of its
// own, laid over the project's stack while drawing; the finished shape is one "Create Space".
// Engine member 84; the space painter states and the plan scene's mouse routing drive it.
#pragma once

#include "plan/anti_aliased_graphics_item.h"
#include "plan/canvas_tools.h"
#include "plan/dashed_line_graphics_item.h"

#include "appengine/engine_service.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QObject>
#include <QPolygonF>
#include <QUndoStack>

#include <cstdint>
#include <functional>

class TovikAppEngine;
class TovikPlanScene;

class SpacePainter : public QObject, public EngineService, public SpacePainterCanvasTool
{
    Q_OBJECT

public:
    enum State { Inactive = 0, Ready = 1, DrawingRectangle = 2, DrawingFreeform = 3 };

    explicit SpacePainter(TovikAppEngine& engine);
    ~SpacePainter() override;

    State state() const { return m_state; }
    void refreshPens();

    void mouseMove(QGraphicsSceneMouseEvent* event);
    void startRectangleSpace(QGraphicsSceneMouseEvent* event);
    void startFreeformSpace(QGraphicsSceneMouseEvent* event);
    void mouseRelease(QGraphicsSceneMouseEvent* event);
    void hideRubberLine(bool keep);

    bool isNearAnchor(const QPointF& point, double viewScale) const;
    void moveAnchor(const QPointF& point, Qt::KeyboardModifiers modifiers);
    void takeParentFromActiveSpace();
    void pushUndoStack();
    void popUndoStack();

    void updateRectangle(QGraphicsSceneMouseEvent* event);
    void finishRectangle();
    void updateFreeformSegment(const QPointF& point, Qt::KeyboardModifiers modifiers,
                               double viewScale);
    void addEdgeToFreeformSpace();

    // What the tests and the screenshots look at.
    const QRectF& rectangle() const { return m_rectangle; }
    const QLineF& rubberLine() const { return m_rubberLine; }
    const QPolygonF& vertices() const { return m_vertices; }
    bool isInvalid() const { return m_invalid; }
    std::uint32_t parentSpace() const { return m_parentSpace; }
    QUndoStack& undoStack() { return *m_undoStack; }
    const QGraphicsEllipseItem& anchorDot() const { return m_anchorDot; }
    const QGraphicsEllipseItem& endDot() const { return m_endDot; }
    const DashedLineGraphicsItem<QGraphicsRectItem>& rectangleItem() const
    {
        return m_rectangleItem;
    }
    const DashedLineGraphicsItem<QGraphicsPathItem>& outlineItem() const { return m_outlineItem; }
    const DashedLineGraphicsItem<QGraphicsLineItem>& rubberLineItem() const
    {
        return m_rubberLineItem;
    }

    // EngineService
    void refreshThemeIcons() override;
    QObject* object() override;

    // SpacePainterCanvasTool
    void hover(QGraphicsSceneMouseEvent* event) override;
    void beginDrawing(QGraphicsSceneMouseEvent* event, const QPointF& snappedPoint) override;
    void releaseRectangle(QGraphicsSceneMouseEvent* event) override;
    void releaseFreeform(QGraphicsSceneMouseEvent* event) override;
    void showPreview(bool shown) override;

private:
    void setState(State state);
    void onStateChanged(State oldState, State newState);
    void createSpace(const QPolygonF& polygon);
    void reset();
    void postEvent(QEvent* event);
    TovikPlanScene* planScene() const;
    QPointF snapped(const QPointF& point, Qt::KeyboardModifiers modifiers) const;
    void placeAnchor(const QPointF& point, bool shown);
    bool crossesAny(const QLineF& line, const QPolygonF& points) const;
    void setOutlinePath(const QPolygonF& vertices);

    TovikAppEngine& m_engine;
    QRectF m_rectangle;
    QLineF m_rubberLine;
    QPolygonF m_vertices;
    bool m_invalid = false;
    std::uint32_t m_parentSpace;
    QPolygonF m_parentOutline;
    DashedLineGraphicsItem<QGraphicsRectItem> m_rectangleItem;
    DashedLineGraphicsItem<QGraphicsPathItem> m_outlineItem;
    DashedLineGraphicsItem<QGraphicsLineItem> m_rubberLineItem;
    AntiAliasedGraphicsItem<QGraphicsEllipseItem> m_anchorDot;
    AntiAliasedGraphicsItem<QGraphicsEllipseItem> m_endDot;
    State m_state = Inactive;
    std::function<void(const State&, const State&)> m_stateChanged;
    QUndoStack* m_undoStack;
    // A drag from the press began a rectangle whose state has not been entered yet.
    bool m_rectanglePending = false;
};
