#include "plan/space_painter.h"

#include "plan/plan_engine_services.h"
#include "plan/segments_cross.h"
#include "plan/style_edit_handle.h"
#include "plan/tovik_plan_scene.h"

#include "commands/create_space_command.h"
#include "commands/generic_command_impl.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/tovik_style.h"

#include "appengine/geometry_cache.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"

#include "operations/space_geometry.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QPainterPath>

#include <cmath>
#include <memory>

namespace {

constexpr int paintedSpaceArray = 45;
constexpr qreal paintedPreviewZ = 8;
constexpr qreal paintedDotZ = 9;
// How near (in screen pixels) the end point sticks to the first corner of a polygon.
constexpr double paintedClosingDistance = 6;

template <class Do, class Undo> QUndoCommand* drawingStep(const char* text, Do redo, Undo undo)
{
    return new GenericCommandImpl<Do, Undo>(QCoreApplication::translate("SpacePainter", text),
                                            nullptr, std::move(redo), std::move(undo));
}

// Whether the outline holds the polygon. The area test sees nothing of a polygon without area
// (a single corner, a line), so such a one is held when each of its points lies inside.
bool outlineHolds(const QPolygonF& outline, const QPolygonF& polygon)
{
    if (polygon.boundingRect().width() > 0 && polygon.boundingRect().height() > 0)
        return PendaxOperations::polygonContains(outline, polygon);
    for (const QPointF& point : polygon)
        if (!outline.containsPoint(point, Qt::OddEvenFill))
            return false;
    return true;
}

void joinScene(QGraphicsScene* scene, QGraphicsItem& item)
{
    if (scene && item.scene() != scene)
        scene->addItem(&item);
}

void leaveScene(QGraphicsItem& item)
{
    if (QGraphicsScene* scene = item.scene())
        scene->removeItem(&item);
}

} // namespace

SpacePainter::SpacePainter(TovikAppEngine& engine)
    : m_engine(engine), m_parentSpace(Archive::INVALID_OBJECT), m_undoStack(new QUndoStack(this))
{
    m_rectangleItem.setBrush(QColor(0, 0, 0, 64));
    m_rectangleItem.setZValue(paintedPreviewZ);
    m_outlineItem.setBrush(Qt::NoBrush);
    m_outlineItem.setZValue(paintedPreviewZ);
    m_rubberLineItem.setZValue(paintedPreviewZ);
    for (QGraphicsEllipseItem* dot : {&m_anchorDot, &m_endDot}) {
        styleEditHandle(dot);
        dot->setZValue(paintedDotZ);
    }
    m_anchorDot.hide();
    refreshPens();

    m_stateChanged = [this](const State& oldState, const State& newState) {
        onStateChanged(oldState, newState);
    };
    TovikStateMachine& machine = engine.stateMachine();
    const auto follow = [this, &machine](const char* name, State entered, State exited) {
        auto* state = machine.findChild<QAbstractState*>(QString::fromLatin1(name));
        if (!state)
            return;
        connect(state, &QAbstractState::entered, this, [this, entered, name] {
            if (entered == Ready && qstrcmp(name, "SpacePainter") == 0)
                if (TovikSelectionManager* selection = engineSelectionManager(m_engine))
                    selection->clearSelection(paintedSpaceArray);
            setState(entered);
        });
        connect(state, &QAbstractState::exited, this, [this, exited] { setState(exited); });
    };
    follow("SpacePainter", Ready, Inactive);
    follow("RectangleSpacePainter", DrawingRectangle, Ready);
    follow("FreeformSpacePainter", DrawingFreeform, Ready);
}

SpacePainter::~SpacePainter()
{
    // The items are members: take them off a scene that outlives the painter.
    for (QGraphicsItem* item : std::initializer_list<QGraphicsItem*>{
             &m_rectangleItem, &m_outlineItem, &m_rubberLineItem, &m_anchorDot, &m_endDot})
        leaveScene(*item);
}

void SpacePainter::refreshPens()
{
    const QPalette palette = QApplication::palette();
    QPen solid(palette.color(QPalette::Current, QPalette::Base), 2, Qt::SolidLine, Qt::SquareCap,
               Qt::BevelJoin);
    QPen valid(palette.color(QPalette::Current, QPalette::Text), 2, Qt::DotLine);
    QPen invalid(
        TovikStyle::colourOf(QApplication::style(), QPalette::Current, TovikStyle::Negative), 2,
        Qt::DotLine);
    for (QPen* pen : {&solid, &valid, &invalid})
        pen->setCosmetic(true);
    m_rectangleItem.setPens(solid, valid, invalid);
    m_outlineItem.setPens(solid, valid, invalid);
    m_rubberLineItem.setPens(solid, valid, invalid);
}

TovikPlanScene* SpacePainter::planScene() const
{
    return enginePlanScene(m_engine);
}

QPointF SpacePainter::snapped(const QPointF& point, Qt::KeyboardModifiers modifiers) const
{
    TovikPlanScene* scene = planScene();
    return scene ? scene->snapPoint(point, modifiers) : point;
}

void SpacePainter::placeAnchor(const QPointF& point, bool shown)
{
    m_anchorDot.setPos(point);
    TovikPlanScene* scene = planScene();
    m_anchorDot.setVisible(shown && scene && scene->sceneRect().contains(point));
}

void SpacePainter::postEvent(QEvent* event)
{
    m_engine.stateMachine().postEvent(event);
}

void SpacePainter::setState(State state)
{
    if (state == m_state)
        return;
    const State old = m_state;
    m_state = state;
    if (m_stateChanged)
        m_stateChanged(old, state);
}

void SpacePainter::onStateChanged(State oldState, State newState)
{
    QGraphicsScene* scene = planScene();
    if (oldState == Inactive)
        joinScene(scene, m_anchorDot);
    if (newState == Inactive) {
        leaveScene(m_anchorDot);
        m_anchorDot.hide();
    }

    if (newState == DrawingRectangle) {
        m_rectanglePending = false;
        joinScene(scene, m_rectangleItem);
        joinScene(scene, m_endDot);
        pushUndoStack();
    } else if (oldState == DrawingRectangle) {
        popUndoStack();
        placeAnchor(snapped(m_endDot.pos(), QApplication::keyboardModifiers()), true);
        leaveScene(m_rectangleItem);
        leaveScene(m_endDot);
    }

    if (newState == DrawingFreeform) {
        joinScene(scene, m_outlineItem);
        joinScene(scene, m_rubberLineItem);
        joinScene(scene, m_endDot);
        pushUndoStack();
    } else if (oldState == DrawingFreeform) {
        popUndoStack();
        placeAnchor(snapped(m_endDot.pos(), QApplication::keyboardModifiers()),
                    m_rubberLineItem.isVisible());
        leaveScene(m_outlineItem);
        leaveScene(m_rubberLineItem);
        leaveScene(m_endDot);
        m_vertices.clear();
        m_outlineItem.setPath(QPainterPath());
    }
    if (newState == Inactive || newState == Ready)
        m_rectanglePending = false;
}

void SpacePainter::pushUndoStack()
{
    if (TovikUndoManager* undo = engineUndoManager(m_engine))
        undo->pushStack(m_undoStack);
}

void SpacePainter::popUndoStack()
{
    if (TovikUndoManager* undo = engineUndoManager(m_engine))
        undo->popStack(m_undoStack);
    m_undoStack->clear();
}

void SpacePainter::takeParentFromActiveSpace()
{
    m_parentSpace = Archive::INVALID_OBJECT;
    m_parentOutline.clear();
    TovikSelectionManager* selection = engineSelectionManager(m_engine);
    GeometryCache* geometry = engineGeometryCache(m_engine);
    if (!selection || !geometry)
        return;
    m_parentSpace = selection->activeSpace();
    if (m_parentSpace != Archive::INVALID_OBJECT)
        m_parentOutline = geometry->spaceOutline(m_parentSpace);
}

bool SpacePainter::crossesAny(const QLineF& line, const QPolygonF& points) const
{
    for (int i = 1; i < points.size(); ++i)
        if (segmentsCross(line, QLineF(points[i - 1], points[i])))
            return true;
    return false;
}

void SpacePainter::moveAnchor(const QPointF& point, Qt::KeyboardModifiers modifiers)
{
    placeAnchor(snapped(point, modifiers), true);
}

void SpacePainter::mouseMove(QGraphicsSceneMouseEvent* event)
{
    switch (m_state) {
    case Ready:
        moveAnchor(event->scenePos(), event->modifiers());
        break;
    case DrawingRectangle:
        updateRectangle(event);
        break;
    case DrawingFreeform:
        updateFreeformSegment(event->scenePos(), event->modifiers(),
                              TovikPlanScene::viewScale(event));
        break;
    case Inactive:
        break;
    }
}

void SpacePainter::startRectangleSpace(QGraphicsSceneMouseEvent* event)
{
    m_anchorDot.setPos(snapped(event->buttonDownScenePos(Qt::LeftButton), event->modifiers()));
    updateRectangle(event);
    takeParentFromActiveSpace();
    // The parent is known only now: the first test ran against none.
    updateRectangle(event);
    m_rectanglePending = true;
    postEvent(new ActivateRectangleSpacePainterEvent);
}

void SpacePainter::updateRectangle(QGraphicsSceneMouseEvent* event)
{
    m_endDot.setPos(snapped(event->scenePos(), event->modifiers()));
    m_rectangle = QRectF(m_anchorDot.pos(), m_endDot.pos()).normalized();
    m_rectangleItem.setRect(m_rectangle);
    const QLineF edges[] = {QLineF(m_rectangle.topLeft(), m_rectangle.topRight()),
                            QLineF(m_rectangle.topRight(), m_rectangle.bottomRight()),
                            QLineF(m_rectangle.bottomRight(), m_rectangle.bottomLeft()),
                            QLineF(m_rectangle.bottomLeft(), m_rectangle.topLeft())};
    m_invalid = false;
    for (const QLineF& edge : edges)
        m_invalid = m_invalid || crossesAny(edge, m_parentOutline);
    if (!m_invalid)
        m_invalid = !outlineHolds(m_parentOutline, QPolygonF(m_rectangle));
    m_rectangleItem.setPenIndex(m_invalid ? 1 : 0);
    m_rectangleItem.update();
}

void SpacePainter::finishRectangle()
{
    const bool empty = !(m_rectangle.width() > 0) || !(m_rectangle.height() > 0);
    if (empty || m_invalid || m_parentSpace == Archive::INVALID_OBJECT) {
        reset();
        return;
    }
    createSpace(QPolygonF(m_rectangle));
}

void SpacePainter::startFreeformSpace(QGraphicsSceneMouseEvent* event)
{
    m_undoStack->clear();
    takeParentFromActiveSpace();
    const QPointF p = snapped(event->buttonDownScenePos(Qt::LeftButton), event->modifiers());
    const double scale = TovikPlanScene::viewScale(event);
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    m_undoStack->push(drawingStep(
        QT_TRANSLATE_NOOP("SpacePainter", "Start Freeform Space"),
        [this, p, modifiers, scale] {
            m_rubberLine = QLineF(p, p);
            m_anchorDot.setPos(p);
            m_endDot.setPos(p);
            m_vertices.append(p);
            updateFreeformSegment(p, modifiers, scale);
            postEvent(new ActivateFreeformSpacePainterEvent);
        },
        [this] { postEvent(new ResetSpacePainterEvent); }));
}

bool SpacePainter::isNearAnchor(const QPointF& point, double viewScale) const
{
    if (viewScale == 0 || !std::isfinite(viewScale))
        return false;
    return QLineF(point, m_anchorDot.pos()).length() <= paintedClosingDistance / viewScale;
}

void SpacePainter::updateFreeformSegment(const QPointF& point, Qt::KeyboardModifiers modifiers,
                                         double viewScale)
{
    const QPointF end = m_vertices.size() > 2 && isNearAnchor(point, viewScale)
                            ? m_anchorDot.pos()
                            : snapped(point, modifiers);
    m_endDot.setPos(end);
    m_rubberLine.setP2(m_endDot.pos());
    m_rubberLineItem.setLine(m_rubberLine);
    m_invalid = crossesAny(m_rubberLine, m_vertices) || crossesAny(m_rubberLine, m_parentOutline);
    if (!m_invalid && m_vertices.isClosed())
        m_invalid = !outlineHolds(m_parentOutline, m_vertices);
    m_rubberLineItem.setPenIndex(m_invalid ? 1 : 0);
    m_rubberLineItem.update();
    m_rubberLineItem.show();
}

void SpacePainter::setOutlinePath(const QPolygonF& vertices)
{
    QPainterPath path;
    path.addPolygon(vertices);
    m_outlineItem.setPath(path);
}

void SpacePainter::addEdgeToFreeformSpace()
{
    if (m_invalid)
        return;
    const QPointF end = m_rubberLine.p2();
    if (end == m_rubberLine.p1())
        return;
    if (end == m_anchorDot.pos()) {
        if (m_vertices.size() < 3)
            return;
        QPolygonF closed = m_vertices;
        closed.append(closed.first());
        createSpace(closed);
        return;
    }
    const QPolygonF before = m_vertices;
    m_undoStack->push(drawingStep(
        QT_TRANSLATE_NOOP("SpacePainter", "Add Vertex To Space"),
        [this, end] {
            m_vertices.append(end);
            setOutlinePath(m_vertices);
            m_rubberLine.setP1(end);
            m_rubberLineItem.setLine(m_rubberLine);
        },
        [this, before] {
            m_vertices = before;
            setOutlinePath(m_vertices);
            if (!m_vertices.isEmpty())
                m_rubberLine.setP1(m_vertices.last());
            m_rubberLineItem.setLine(m_rubberLine);
            m_rubberLineItem.setPenIndex(crossesAny(m_rubberLine, m_vertices) ? 1 : 0);
            m_rubberLineItem.update();
        }));
}

void SpacePainter::mouseRelease(QGraphicsSceneMouseEvent* event)
{
    if (m_state == DrawingFreeform) {
        addEdgeToFreeformSpace();
    } else if (m_state == DrawingRectangle || m_rectanglePending) {
        m_rectanglePending = false;
        finishRectangle();
        placeAnchor(snapped(event->scenePos(), event->modifiers()), true);
    }
}

void SpacePainter::hideRubberLine(bool keep)
{
    if (keep || m_state != DrawingFreeform)
        return;
    m_endDot.setPos(m_rubberLine.p1());
    m_rubberLineItem.hide();
}

void SpacePainter::createSpace(const QPolygonF& polygon)
{
    popUndoStack();
    const std::uint32_t parent = m_parentSpace;
    const QPointF topLeft = polygon.boundingRect().topLeft();
    GeometryCache* geometry = engineGeometryCache(m_engine);
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (geometry && undo && parent != Archive::INVALID_OBJECT) {
        const QPointF position = geometry->mapToSpace(topLeft, parent);
        auto command = std::make_unique<CreateSpaceCommand>(parent, position,
                                                            polygon.translated(-topLeft), m_engine);
        if (undo->push(command))
            postEvent(new ActivateSpaceEditorEvent);
    }
    reset();
}

void SpacePainter::reset()
{
    m_invalid = false;
    m_parentSpace = Archive::INVALID_OBJECT;
    m_parentOutline.clear();
    m_rectanglePending = false;
    postEvent(new ResetSpacePainterEvent);
}

void SpacePainter::refreshThemeIcons()
{
    refreshPens();
}

QObject* SpacePainter::object()
{
    return this;
}

void SpacePainter::hover(QGraphicsSceneMouseEvent* event)
{
    mouseMove(event);
}

void SpacePainter::beginDrawing(QGraphicsSceneMouseEvent* event, const QPointF&)
{
    if (m_state != Ready)
        return;
    if (m_rectanglePending) {
        updateRectangle(event);
        return;
    }
    startRectangleSpace(event);
}

void SpacePainter::releaseRectangle(QGraphicsSceneMouseEvent* event)
{
    // A release in the pressed state: a drag that began a rectangle finishes it, a click begins
    // a polygon.
    if (m_rectanglePending || m_state == DrawingRectangle)
        mouseRelease(event);
    else if (m_state == Ready)
        startFreeformSpace(event);
}

void SpacePainter::releaseFreeform(QGraphicsSceneMouseEvent* event)
{
    mouseRelease(event);
}

void SpacePainter::showPreview(bool shown)
{
    hideRubberLine(shown);
    if (!shown && m_state == Ready)
        m_anchorDot.hide();
}
