// The seams through which the canvas scene routes its input to the painters and editors. Each
// engine member that paints or edits on the canvas implements its seam beside its Qt object;
// the scene finds it by a dynamic_cast of the member's object() and does nothing in that tool's
// states while the member's slot is empty. Points are scene coordinates.
#pragma once

#include "archive/object_base.h"
#include "zelkor_core/containers/bitvector.h"

#include <QCursor>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <vector>

class QGraphicsItem;
class QGraphicsSceneMouseEvent;
class QObject;
class QPainter;
class TovikAppEngine;
class TovikPlanSpaceItem;
class VertexHandle;

// The fixture painter (member 32).
class FixturePainterCanvasTool
{
public:
    static constexpr int member = 32;
    virtual ~FixturePainterCanvasTool();
    static FixturePainterCanvasTool* of(const TovikAppEngine& engine);

    virtual void movePreview(const QPointF& point, Qt::KeyboardModifiers modifiers) = 0;
    // The place where the next fixture would go; false when there is none.
    virtual bool pendingPlacement(QPointF& point) const = 0;
    // What committing the pending placement would do: 0 nothing, 1 copy, any other a move.
    virtual int placementAnswer() const = 0;
    virtual void commitPendingPlacement() = 0;
    virtual void showPreview(bool shown) = 0;
    // Drags the selected fixture instances from the pressed item's point.
    virtual void moveDrag(const QPointF& point, QObject* source) = 0;
};

// The scene painter (member 83) and the station painter (member 85).
class ItemPainterCanvasTool
{
public:
    static constexpr int sceneMember = 83;
    static constexpr int stationMember = 85;
    virtual ~ItemPainterCanvasTool();
    static ItemPainterCanvasTool* of(const TovikAppEngine& engine, int member);

    virtual void movePreview(const QPointF& point, Qt::KeyboardModifiers modifiers) = 0;
    virtual void click(const QPointF& point, Qt::KeyboardModifiers modifiers) = 0;
    // Commits a running move or copy, then finishes.
    virtual void release(const QPointF& point, Qt::KeyboardModifiers modifiers) = 0;
    // Ends without committing.
    virtual void finish() = 0;
    virtual void startMoving(Archive::ObjectId id, const QPointF& point,
                             Qt::KeyboardModifiers modifiers) = 0;
    virtual void showPreview(bool shown) = 0;
    // Whether the previewed place lies in a space the object can go into.
    virtual bool hasTargetSpace() const = 0;
};

// The space painter (member 84).
class SpacePainterCanvasTool
{
public:
    static constexpr int member = 84;
    virtual ~SpacePainterCanvasTool();
    static SpacePainterCanvasTool* of(const TovikAppEngine& engine);

    virtual void hover(QGraphicsSceneMouseEvent* event) = 0;
    virtual void beginDrawing(QGraphicsSceneMouseEvent* event, const QPointF& snappedPoint) = 0;
    virtual void releaseRectangle(QGraphicsSceneMouseEvent* event) = 0;
    virtual void releaseFreeform(QGraphicsSceneMouseEvent* event) = 0;
    virtual void showPreview(bool shown) = 0;
};

// The space editor (member 78). Its Qt object announces the end of a drag with dragEnded().
class SpaceEditorCanvasTool
{
public:
    static constexpr int member = 78;
    virtual ~SpaceEditorCanvasTool();
    static SpaceEditorCanvasTool* of(const TovikAppEngine& engine);

    virtual bool isDragging() const = 0;
    virtual bool isDropAllowed() const = 0;
    virtual void startDrag(const bitvector& spaceIds, const QPointF& point) = 0;
    virtual void dragTo(const QPointF& point, Qt::KeyboardModifiers modifiers) = 0;
    virtual void endDrag(const QPointF& point, Qt::KeyboardModifiers modifiers) = 0;
    // Whether a drag was running; undoes it on the canvas and announces dragEnded.
    virtual bool cancelDrag() = 0;
    // Takes the insertion marker off the canvas.
    virtual void removeInsertionMarker() = 0;
    // Whether a corner can be added on an edge of one of the items near the point; shows the
    // insertion marker there, or hides it.
    virtual bool findInsertionPoint(const QPointF& point,
                                    const std::vector<TovikPlanSpaceItem*>& items,
                                    double viewScale) = 0;
    // Inserts the corner found last, begins its drag and hands its handle to started.
    virtual void tryAddVertex(const std::function<void(VertexHandle*)>& started) = 0;
};

// The fixture sampler's renderer (member 94). Its Qt object announces invalidated(QRectF).
class SamplerCanvasTool
{
public:
    static constexpr int member = 94;
    virtual ~SamplerCanvasTool();
    static SamplerCanvasTool* of(const TovikAppEngine& engine);

    virtual void press(QGraphicsSceneMouseEvent* event) = 0;
    virtual void move(QGraphicsSceneMouseEvent* event) = 0;
    virtual void release(QGraphicsSceneMouseEvent* event) = 0;
    virtual void clearHover() = 0;
    virtual void drawOverlay(QPainter* painter, const QRectF& exposed) = 0;
    virtual QCursor cursor() const = 0;
};

// The fixture order editor (member 79). Its Qt object announces orderChanged().
class FixtureOrderCanvasTool
{
public:
    static constexpr int member = 79;
    virtual ~FixtureOrderCanvasTool();
    static FixtureOrderCanvasTool* of(const TovikAppEngine& engine);

    // Select the fixture after the last (before the first) selected one in the effect order.
    virtual void selectNext() = 0;
    virtual void selectPrevious() = 0;
    // The instances of the fixtures being ordered.
    virtual bitvector orderInstances() const = 0;
    // The order positions in use, ascending from 1, with -1 before a position that does not
    // follow the one before it.
    virtual std::vector<int> orderSteps() const = 0;
    virtual bitvector fixturesAtPosition(int position) const = 0;
};
