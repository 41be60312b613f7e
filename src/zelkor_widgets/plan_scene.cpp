#include "zelkor_widgets/plan_scene.h"

#include "zelkor_widgets/graphics_scene_enter_event.h"
#include "zelkor_widgets/graphics_scene_leave_event.h"
#include "zelkor_widgets/kit_utilities.h"
#include "zelkor_widgets/plan_view.h"

#include "zelkor_core/clocks.h"
#include "zelkor_core/image_layer.h"
#include "zelkor_core/layer_compositor.h"
#include "zelkor_core/painting_helpers.h"

#include <QApplication>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>

#include <cmath>
#include <limits>

namespace {

constexpr double topmostZ = std::numeric_limits<double>::max();
constexpr int dotBatchSize = 65536;
constexpr int64_t ignoredDoubleClickMs = 50;

int manhattan(const QPoint& a, const QPoint& b)
{
    return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y());
}

bool hasNoBounds(const QRectF& bounds)
{
    return bounds.width() == 0 && bounds.height() == 0;
}

bool finiteRect(const QRectF& r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) &&
           std::isfinite(r.height());
}

// The grid step in scene units, or 0 when spacing or scale make no usable step.
double usableStep(uint spacing, double scale)
{
    const double step = double(spacing) * scale;
    return std::isfinite(step) && step > 0 ? step : 0;
}

// Moves one edge offset into [low, high] by shifting the span [from, to].
double clampSpan(double from, double to, double low, double high)
{
    double correction = 0;
    if (from < low)
        correction = low - from;
    if (to + correction > high)
        correction = high - to;
    return correction;
}

// Five screen pixels in scene units, at least one unit.
double snapTolerance(double viewScale)
{
    if (!std::isfinite(viewScale) || viewScale <= 0)
        return 5;
    return std::max(1.0, 5.0 / viewScale);
}

} // namespace

PlanScene::PlanScene(QObject* parent)
    : QGraphicsScene(parent), m_bandItem(std::make_unique<QGraphicsRectItem>()),
      m_lassoItem(std::make_unique<QGraphicsPolygonItem>())
{
    m_bandItem->setZValue(topmostZ);
    m_lassoItem->setZValue(topmostZ);
    m_lassoItem->setFillRule(Qt::WindingFill);
    setSelectionColour(QColor(0x31, 0x6A, 0xC5));
    connect(this, &QGraphicsScene::selectionChanged, this, &PlanScene::invalidateSelectionRect);
    connect(this, &QGraphicsScene::sceneRectChanged, this, [this](const QRectF& rect) {
        if (m_backgroundImageLayer)
            m_backgroundImageLayer->setRect(rect);
    });
}

PlanScene::~PlanScene()
{
    disconnectDescendants(this);
    if (m_layerCompositor)
        m_layerCompositor->disconnect(this);
    stopMoveCommitTimer();
    hideOverlay(m_bandItem.get());
    hideOverlay(m_lassoItem.get());
    if (m_viewWidget && m_cursorSet)
        m_viewWidget->unsetCursor();
}

QRectF PlanScene::contentRect() const
{
    return sceneRect();
}

QRectF PlanScene::selectionRect()
{
    if (m_selectionRectDirty) {
        m_selectionRect = QRectF();
        for (const QGraphicsItem* item : selectedItems())
            m_selectionRect |= item->sceneBoundingRect();
        m_selectionRectDirty = false;
    }
    return m_selectionRect;
}

void PlanScene::selectAll() {}

bool PlanScene::isAutoScrollAllowed(const QPointF&)
{
    return true;
}

void PlanScene::finish()
{
    finishInteraction();
}

const QRectF& PlanScene::movingRect() const
{
    return m_movingRect;
}

void PlanScene::drawUnderGrid(QPainter*, const QRectF&) {}

void PlanScene::drawOverGrid(QPainter*, const QRectF&) {}

void PlanScene::finishInteraction()
{
    if (m_interactionState == Moving || m_interactionState == Duplicating)
        endMove();
    else if (m_interactionState >= FirstCustomState)
        forceInteractionState(Idle);
}

void PlanScene::interactionStateChanged(int, int) {}

void PlanScene::windowActivated() {}

void PlanScene::mousePress(QGraphicsSceneMouseEvent*, int) {}

void PlanScene::mouseMove(QGraphicsSceneMouseEvent*) {}

void PlanScene::mouseRelease(QGraphicsSceneMouseEvent*) {}

bool PlanScene::contextMenu(QGraphicsSceneContextMenuEvent*)
{
    return false;
}

void PlanScene::emptyContextMenu(QGraphicsSceneContextMenuEvent*) {}

void PlanScene::rubberBandSelect(const QPointF& from, const QPointF& to,
                                 Qt::KeyboardModifiers modifiers, int)
{
    const QRectF band = QRectF(from, to).normalized();
    QList<QGraphicsItem*> found;
    if (band.width() > 0 && band.height() > 0) {
        const Qt::ItemSelectionMode mode =
            m_selectionMode == 0 ? Qt::ContainsItemBoundingRect : Qt::IntersectsItemShape;
        found = withoutOverlays(items(band, mode, Qt::AscendingOrder, QTransform()));
    }
    selectItems(found, modifiers);
}

void PlanScene::lassoSelect(const QPolygonF& polygon, Qt::KeyboardModifiers modifiers, int)
{
    selectItems(
        withoutOverlays(items(polygon, Qt::ContainsItemShape, Qt::AscendingOrder, QTransform())),
        modifiers);
}

void PlanScene::selectItems(const QList<QGraphicsItem*>&, Qt::KeyboardModifiers) {}

bool PlanScene::nudgeSelection(const QPointF&)
{
    return false;
}

double PlanScene::nudgeStep(Qt::KeyboardModifiers modifiers)
{
    const bool gridStep = (m_gridStyle != NoGrid || m_nudgeOnGrid) &&
                          bool(modifiers & m_nudgeModifier) == m_invertNudgeModifier;
    return gridStep ? m_gridSpacing * m_gridScale : m_gridScale;
}

void PlanScene::deleteSelection(Qt::KeyboardModifiers) {}

bool PlanScene::canDuplicate(Qt::KeyboardModifiers)
{
    return false;
}

QRectF PlanScene::movingItemsRect()
{
    return QRectF();
}

bool PlanScene::dragMoveBy(const QPointF&, Qt::KeyboardModifiers)
{
    return false;
}

QRectF PlanScene::moveBounds()
{
    return sceneRect();
}

bool PlanScene::commitMove(const QPointF&, int, bool)
{
    return false;
}

void PlanScene::moveFinished() {}

void PlanScene::setInteractionState(int state)
{
    const auto open = [](int s) { return s == Idle || s >= FirstCustomState; };
    if (state == m_interactionState || !open(state) || !open(m_interactionState))
        return;
    forceInteractionState(state);
}

void PlanScene::forceInteractionState(int state)
{
    const int old = m_interactionState;
    m_interactionState = state;
    interactionStateChanged(old, state);
}

void PlanScene::beginMove(QGraphicsSceneMouseEvent* event)
{
    forceInteractionState(Moving);
    m_moveButton = event->button();
    m_pressPosition = event->scenePos();
    m_lastMovePosition = event->scenePos();
}

void PlanScene::cancelMove()
{
    if (m_interactionState != Moving && m_interactionState != Duplicating)
        return;
    stopMoveCommitTimer();
    moveFinished();
    clearMoveData();
    forceInteractionState(Idle);
}

bool PlanScene::cancelInteraction(bool notify)
{
    switch (m_interactionState) {
    case BandPressed:
    case BandDragging:
        m_dragPosition = m_pressPosition;
        m_bandRect = QRectF(0, 0, -1, -1);
        if (m_interactionState == BandDragging && notify)
            rubberBandSelect(m_pressPosition, m_pressPosition, m_pressModifiers, 2);
        hideOverlay(m_bandItem.get());
        break;
    case LassoPressed:
    case LassoDragging:
        m_lassoPolygon.clear();
        if (m_interactionState == LassoDragging && notify)
            lassoSelect(m_lassoPolygon, m_pressModifiers, 2);
        hideOverlay(m_lassoItem.get());
        break;
    case ZoomPressed:
    case ZoomDragging:
        hideOverlay(m_bandItem.get());
        break;
    default:
        return false;
    }
    m_pressedButton = 0;
    forceInteractionState(Idle);
    return true;
}

QPointF PlanScene::constrainDragDelta(QPointF& delta)
{
    QPointF total = m_lastMovePosition + delta - m_pressPosition;
    delta -= clampOffsetToBounds(total, m_movingRect);
    return total;
}

QPointF PlanScene::clampOffsetToBounds(QPointF& offset, const QRectF& rect)
{
    const QRectF bounds = moveBounds();
    if (hasNoBounds(bounds))
        return QPointF();
    const QRectF moved = rect.translated(offset);
    const QPointF requested = offset;
    offset += QPointF(clampSpan(moved.left(), moved.right(), bounds.left(), bounds.right()),
                      clampSpan(moved.top(), moved.bottom(), bounds.top(), bounds.bottom()));
    return requested - offset;
}

bool PlanScene::nudgeByKey(int key, Qt::KeyboardModifiers modifiers)
{
    const double s = nudgeStep(modifiers);
    switch (key) {
    case Qt::Key_Left:
        return nudgeSelection(QPointF(-s, 0));
    case Qt::Key_Up:
        return nudgeSelection(QPointF(0, -s));
    case Qt::Key_Right:
        return nudgeSelection(QPointF(s, 0));
    case Qt::Key_Down:
        return nudgeSelection(QPointF(0, s));
    default:
        return false;
    }
}

bool PlanScene::duplicateBy(const QPointF& offset, Qt::KeyboardModifiers modifiers)
{
    if (!canDuplicate(modifiers))
        return false;
    forceInteractionState(Duplicating);
    commitMove(offset, m_moveId, true);
    forceInteractionState(Idle);
    return true;
}

void PlanScene::applyRubberBandSelection(Qt::KeyboardModifiers modifiers, int phase)
{
    rubberBandSelect(m_pressPosition, m_dragPosition, modifiers, phase);
}

void PlanScene::applyLassoSelection(Qt::KeyboardModifiers modifiers, int phase)
{
    lassoSelect(m_lassoPolygon, modifiers, phase);
}

void PlanScene::startMoveCommitTimer()
{
    if (m_moveTimerId == 0 && m_moveCommitInterval != 0)
        m_moveTimerId = startTimer(m_moveCommitInterval, Qt::CoarseTimer);
}

int PlanScene::rubberBandDirection() const
{
    if (m_interactionState != BandDragging)
        return 0;
    const QPointF d = m_dragPosition - m_pressPosition;
    int direction = d.x() >= 0 ? (d.y() >= 0 ? 2 : 6) : (d.y() >= 0 ? 4 : 8);
    if (std::abs(int(d.y())) < std::abs(int(d.x())))
        --direction;
    return direction;
}

void PlanScene::setViewWidget(QWidget* widget)
{
    if (widget == m_viewWidget)
        return;
    if (m_viewWidget && m_cursorSet)
        m_viewWidget->unsetCursor();
    m_viewWidget = widget;
    if (m_viewWidget && m_cursorSet)
        m_viewWidget->setCursor(m_cursor);
}

void PlanScene::setCursor(const QCursor& cursor)
{
    m_cursor = cursor;
    m_cursorSet = true;
    if (m_viewWidget && !m_moveStarted)
        m_viewWidget->setCursor(cursor);
}

void PlanScene::unsetCursor()
{
    m_cursorSet = false;
    if (m_viewWidget && !m_moveStarted)
        m_viewWidget->unsetCursor();
}

void PlanScene::setSelectionColour(const QColor& colour)
{
    QPen pen(colour, 0, Qt::SolidLine);
    pen.setCosmetic(true);
    QColor fill = colour;
    fill.setAlpha(70);
    setSelectionStyle(pen, QBrush(fill, Qt::SolidPattern));
}

void PlanScene::setSelectionStyle(const QPen& pen, const QBrush& brush)
{
    m_bandItem->setPen(pen);
    m_bandItem->setBrush(brush);
    m_lassoItem->setPen(pen);
    m_lassoItem->setBrush(brush);
}

bool PlanScene::hasVisibleView() const
{
    for (const QGraphicsView* view : views())
        if (view->isVisible())
            return true;
    return false;
}

void PlanScene::invalidateSelectionRect()
{
    m_selectionRectDirty = true;
}

bool PlanScene::event(QEvent* event)
{
    if (event->type() == GraphicsSceneEnterEvent::type()) {
        m_mouseInView = true;
        setViewWidget(static_cast<GraphicsSceneEnterEvent*>(event)->view());
        return true;
    }
    if (event->type() == GraphicsSceneLeaveEvent::type()) {
        m_mouseInView = false;
        if (m_viewWidget && m_cursorSet)
            m_viewWidget->unsetCursor();
        m_viewWidget = nullptr;
        return true;
    }
    switch (event->type()) {
    case QEvent::WindowActivate:
        windowActivated();
        event->accept();
        return true;
    case QEvent::WindowDeactivate:
        event->accept();
        return true;
    case QEvent::ShortcutOverride:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && cancelInteraction(true)) {
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return QGraphicsScene::event(event);
}

void PlanScene::timerEvent(QTimerEvent* event)
{
    if (m_moveTimerId != 0 && event->timerId() == m_moveTimerId) {
        applyMove(false);
        return;
    }
    QObject::timerEvent(event);
}

void PlanScene::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    if (m_interactionState >= 1 && m_interactionState < FirstCustomState) {
        event->ignore();
        return;
    }
    if (contextMenu(event))
        return;
    QGraphicsScene::contextMenuEvent(event);
    if (!event->isAccepted())
        emptyContextMenu(event);
}

void PlanScene::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const Qt::KeyboardModifiers plain = modifiers & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_D:
        // Only from idle: a duplicate step in the middle of a drag would leave it half open.
        if (plain == Qt::ControlModifier && m_interactionState == Idle &&
            duplicateBy(QPointF(5, 5), modifiers))
            event->accept();
        break;
    case Qt::Key_Escape:
        cancelInteraction(true);
        break;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        deleteSelection(modifiers);
        cancelInteraction(true);
        event->accept();
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (m_interactionState == Idle && nudgeByKey(event->key(), modifiers))
            event->accept();
        break;
    default:
        break;
    }
    if (!event->isAccepted())
        QGraphicsScene::keyPressEvent(event);
}

void PlanScene::keyReleaseEvent(QKeyEvent* event)
{
    if (m_axisLock != 0 && !(event->modifiers() & m_axisLockModifier))
        m_axisLock = 0;
}

void PlanScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    handlePress(event);
}

void PlanScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    // The platform's double click right behind the press is the same click again.
    if (millisecondsSinceBoot() - m_lastPressTime <= ignoredDoubleClickMs)
        return;
    handlePress(event);
}

void PlanScene::countClick(QGraphicsSceneMouseEvent* event)
{
    const int64_t now = millisecondsSinceBoot();
    if (event->button() == m_lastPressButton &&
        manhattan(event->screenPos(), m_lastPressScreenPos) <= 2) {
        if (now - m_lastPressTime <= QApplication::doubleClickInterval())
            ++m_clickCount;
        else
            m_clickCount = 1;
    } else {
        m_lastPressButton = event->button();
        m_lastPressScreenPos = event->screenPos();
        m_clickCount = 1;
    }
    m_lastPressTime = now;
}

void PlanScene::handlePress(QGraphicsSceneMouseEvent* event)
{
    countClick(event);
    if (m_interactionState == Idle || m_interactionState >= FirstCustomState) {
        mousePress(event, m_clickCount);
        if (m_interactionState == Idle && event->button() == Qt::MiddleButton) {
            showBand(event->scenePos());
            forceInteractionState(ZoomPressed);
        }
    }
    if (m_interactionState < FirstCustomState) {
        if (event->buttons() != event->button())
            return;
        m_pressedButton = event->button();
    }
    if (m_rubberBandEnabled && !event->isAccepted() && m_interactionState == Idle &&
        event->button() == Qt::LeftButton) {
        if (m_liveSelection)
            m_pressModifiers = event->modifiers();
        showBand(event->scenePos());
        forceInteractionState(BandPressed);
    }
}

void PlanScene::showBand(const QPointF& at)
{
    m_pressPosition = at;
    m_dragPosition = at;
    m_bandRect = QRectF(at, QSizeF(0, 0));
    m_bandItem->setRect(m_bandRect);
    if (m_bandItem->scene() != this)
        addItem(m_bandItem.get());
}

void PlanScene::hideOverlay(QGraphicsItem* item)
{
    if (item->scene() == this)
        removeItem(item);
}

QList<QGraphicsItem*> PlanScene::withoutOverlays(QList<QGraphicsItem*> found) const
{
    found.removeAll(m_bandItem.get());
    found.removeAll(m_lassoItem.get());
    return found;
}

void PlanScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    const int state = m_interactionState;
    if (state == BandPressed || state == LassoPressed || state == ZoomPressed) {
        const auto button = Qt::MouseButton(m_pressedButton ? m_pressedButton : Qt::LeftButton);
        if (manhattan(event->screenPos(), event->buttonDownScreenPos(button)) >=
            QApplication::startDragDistance())
            forceInteractionState(state + 1);
    }
    switch (m_interactionState) {
    case BandDragging:
    case ZoomDragging:
        m_dragPosition = event->scenePos();
        m_bandRect = QRectF(m_pressPosition, m_dragPosition).normalized();
        m_bandItem->setRect(m_bandRect);
        if (m_interactionState == BandDragging && m_liveSelection)
            rubberBandSelect(m_pressPosition, m_dragPosition, m_pressModifiers, 0);
        break;
    case LassoDragging:
        m_lassoPolygon << event->scenePos();
        m_lassoItem->setPolygon(m_lassoPolygon);
        if (m_lassoItem->scene() != this)
            addItem(m_lassoItem.get());
        if (m_liveSelection)
            lassoSelect(m_lassoPolygon, m_pressModifiers, 0);
        break;
    case Moving:
    case Duplicating:
        dragMoveStep(event);
        break;
    default:
        mouseMove(event);
        break;
    }
}

void PlanScene::dragMoveStep(QGraphicsSceneMouseEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    QPointF delta = event->scenePos() - m_lastMovePosition;
    if (!m_moveStarted) {
        const auto button = Qt::MouseButton(m_moveButton ? m_moveButton : Qt::LeftButton);
        if (manhattan(event->screenPos(), event->buttonDownScreenPos(button)) <
            QApplication::startDragDistance())
            return;
        if (m_interactionState == Moving && (modifiers & Qt::ControlModifier) &&
            canDuplicate(modifiers))
            forceInteractionState(Duplicating);
        m_axisLock = 0;
        m_movingRect = movingItemsRect();
        if (!(m_movingRect.width() > 0 && m_movingRect.height() > 0))
            return;
        m_moveStarted = true;
    }
    if (modifiers & m_axisLockModifier) {
        if (m_axisLock == 0)
            m_axisLock = std::abs(delta.x()) >= std::abs(delta.y()) ? 1 : 2;
        if (m_axisLock == 1)
            delta.setY(0);
        else
            delta.setX(0);
    } else {
        m_axisLock = 0;
    }
    if (dragMoveBy(delta, modifiers) && m_interactionState == Moving)
        startMoveCommitTimer();
    m_lastMovePosition += delta;
}

void PlanScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    const int state = m_interactionState;
    if (state >= 1 && state < FirstCustomState) {
        if (event->button() != m_pressedButton)
            return;
        m_pressedButton = 0;
    }
    switch (state) {
    case BandPressed:
    case LassoPressed:
    case ZoomPressed:
        cancelInteraction(false);
        mouseRelease(event);
        break;
    case BandDragging:
        if (event->button() != Qt::LeftButton)
            break;
        rubberBandSelect(m_pressPosition, m_dragPosition,
                         m_liveSelection ? m_pressModifiers : event->modifiers(), 1);
        hideOverlay(m_bandItem.get());
        m_pressModifiers = {};
        forceInteractionState(Idle);
        break;
    case LassoDragging:
        if (event->button() != Qt::LeftButton)
            break;
        lassoSelect(m_lassoPolygon, m_liveSelection ? m_pressModifiers : event->modifiers(), 1);
        hideOverlay(m_lassoItem.get());
        m_lassoPolygon.clear();
        m_pressModifiers = {};
        forceInteractionState(Idle);
        break;
    case ZoomDragging:
        if (event->button() != Qt::MiddleButton)
            break;
        if (auto* view = qobject_cast<PlanView*>(m_viewWidget.data()))
            if (m_bandRect.width() > 0 && m_bandRect.height() > 0)
                view->zoomToRect(m_bandRect);
        hideOverlay(m_bandItem.get());
        forceInteractionState(Idle);
        break;
    case Moving:
    case Duplicating:
        if (m_moveStarted && event->button() == m_moveButton) {
            endMove();
        } else {
            stopMoveCommitTimer();
            clearMoveData();
            forceInteractionState(Idle);
            mouseRelease(event);
        }
        break;
    default:
        mouseRelease(event);
        break;
    }
}

void PlanScene::applyMove(bool final)
{
    stopMoveCommitTimer();
    QPointF offset = m_lastMovePosition - m_pressPosition;
    clampOffsetToBounds(offset, m_movingRect);
    if (m_interactionState == Duplicating) {
        commitMove(offset, m_moveId, true);
    } else if (m_interactionState == Moving && offset != QPointF()) {
        if (commitMove(offset, m_moveId, final)) {
            m_pressPosition = m_lastMovePosition;
            m_movingRect.translate(offset);
        }
    }
}

void PlanScene::endMove()
{
    const int state = m_interactionState;
    applyMove(true);
    moveFinished();
    if (state == Moving)
        ++m_moveId;
    clearMoveData();
    forceInteractionState(Idle);
}

void PlanScene::clearMoveData()
{
    m_moveStarted = false;
    m_moveButton = 0;
    m_movingRect = QRectF();
    m_lastMovePosition = QPointF();
    m_axisLock = 0;
}

void PlanScene::stopMoveCommitTimer()
{
    if (m_moveTimerId != 0)
        killTimer(m_moveTimerId);
    m_moveTimerId = 0;
}

// Background, grid and snapping.

void PlanScene::invalidateGrid()
{
    invalidate(sceneRect(), QGraphicsScene::BackgroundLayer);
}

void PlanScene::setGridStyle(int style)
{
    if (style == m_gridStyle)
        return;
    m_gridStyle = style;
    invalidateGrid();
}

void PlanScene::setGridSpacing(uint spacing)
{
    if (spacing == 0 || spacing == m_gridSpacing)
        return;
    m_gridSpacing = spacing;
    invalidateGrid();
    emit gridSpacingChanged(spacing);
}

void PlanScene::setGridSubdivisions(uint subdivisions)
{
    subdivisions = std::max(1u, subdivisions);
    if (subdivisions == m_gridSubdivisions)
        return;
    m_gridSubdivisions = subdivisions;
    invalidateGrid();
    emit gridSubdivisionsChanged(subdivisions);
}

void PlanScene::setGridClipped(bool clipped)
{
    if (clipped == m_gridClipped)
        return;
    m_gridClipped = clipped;
    invalidateGrid();
}

void PlanScene::setGridColour(const QColor& colour)
{
    if (colour == m_gridColour)
        return;
    m_gridColour = colour;
    invalidateGrid();
}

void PlanScene::setGridScale(double scale)
{
    if (scale == m_gridScale)
        return;
    m_gridScale = scale;
    if (m_gridStyle != NoGrid)
        invalidateGrid();
}

void PlanScene::setBackgroundColour(const QColor& colour)
{
    if (colour == m_backgroundColour)
        return;
    m_backgroundColour = colour;
    setBackgroundBrush(QBrush(colour, Qt::SolidPattern));
}

void PlanScene::setOutsideBrush(const QBrush& brush)
{
    m_outsideBrush = brush;
    invalidateGrid();
}

void PlanScene::setLayerCompositor(std::shared_ptr<LayerCompositor> compositor)
{
    if (compositor == m_layerCompositor)
        return;
    QRectF dirty;
    if (m_layerCompositor) {
        dirty = m_layerCompositor->boundingRect();
        m_layerCompositor->disconnect(this);
    }
    m_backgroundImageLayer.reset();
    m_layerCompositor = std::move(compositor);
    if (m_layerCompositor) {
        dirty |= m_layerCompositor->boundingRect();
        connect(m_layerCompositor.get(), &LayerCompositor::invalidated, this,
                [this](const QRectF& rect) { invalidate(rect, QGraphicsScene::AllLayers); });
    }
    invalidate(dirty, QGraphicsScene::BackgroundLayer);
}

void PlanScene::ensureBackgroundImageLayer()
{
    if (m_backgroundImageLayer)
        return;
    setLayerCompositor(std::make_shared<LayerCompositor>());
    m_backgroundImageLayer = m_layerCompositor->addLayer<ImageLayer>();
    m_backgroundImageLayer->setRect(sceneRect());
}

QRectF PlanScene::backgroundImagePaintRect() const
{
    return m_backgroundImageLayer ? m_backgroundImageLayer->paintRect() : QRectF();
}

void PlanScene::setBackgroundImage(const QString& imageName)
{
    ensureBackgroundImageLayer();
    if (imageName == m_backgroundImageLayer->fileName())
        return;
    const QRectF before = backgroundImagePaintRect();
    m_backgroundImageLayer->setImage(imageName, m_backgroundImageLayer->sourceRect());
    invalidate(before | backgroundImagePaintRect(), QGraphicsScene::BackgroundLayer);
}

void PlanScene::setBackgroundImageMultiply(bool on)
{
    ensureBackgroundImageLayer();
    const auto mode =
        on ? QPainter::CompositionMode_Multiply : QPainter::CompositionMode_SourceOver;
    if (mode == m_backgroundImageLayer->compositionMode())
        return;
    m_backgroundImageLayer->setCompositionMode(mode);
    invalidateGrid();
}

void PlanScene::setBackgroundImageRect(const QRect& rect)
{
    ensureBackgroundImageLayer();
    if (CompositableLayer::fuzzyRectEqual(m_backgroundImageLayer->rect(), QRectF(rect)))
        return;
    const QRectF before = backgroundImagePaintRect();
    m_backgroundImageLayer->setRect(QRectF(rect));
    invalidate(before | backgroundImagePaintRect(), QGraphicsScene::BackgroundLayer);
}

void PlanScene::setBackgroundImageFitMode(int mode)
{
    ensureBackgroundImageLayer();
    if (mode == m_backgroundImageLayer->scaleMode())
        return;
    const QRectF before = backgroundImagePaintRect();
    m_backgroundImageLayer->setScaleMode(mode);
    invalidate(before | backgroundImagePaintRect(), QGraphicsScene::BackgroundLayer);
}

QRectF PlanScene::backgroundImageRect() const
{
    if (!m_backgroundImageLayer)
        return QRectF(0, 0, -1, -1);
    return QRectF(QPointF(0, 0), QSizeF(m_backgroundImageLayer->imageSize()));
}

double PlanScene::viewScale() const
{
    const QList<QGraphicsView*> all = views();
    return all.size() == 1 ? all.first()->transform().m11() : 1.0;
}

void PlanScene::drawBackground(QPainter* painter, const QRectF& exposed)
{
    const QRectF scene = sceneRect();
    if (!scene.contains(exposed)) {
        const QBrush brush = m_outsideBrush.style() != Qt::NoBrush
                                 ? m_outsideBrush
                                 : QApplication::palette().brush(QPalette::Midlight);
        // The exposed area minus the scene rectangle, as up to four bands (cheaper to fill
        // than the path difference on every repaint).
        const QRectF inner = exposed & scene;
        if (inner.isEmpty()) {
            painter->fillRect(exposed, brush);
        } else {
            const auto fill = [&](const QRectF& band) {
                if (band.width() > 0 && band.height() > 0)
                    painter->fillRect(band, brush);
            };
            fill(QRectF(QPointF(exposed.left(), exposed.top()),
                        QPointF(exposed.right(), inner.top())));
            fill(QRectF(QPointF(exposed.left(), inner.bottom()),
                        QPointF(exposed.right(), exposed.bottom())));
            fill(QRectF(QPointF(exposed.left(), inner.top()),
                        QPointF(inner.left(), inner.bottom())));
            fill(QRectF(QPointF(inner.right(), inner.top()),
                        QPointF(exposed.right(), inner.bottom())));
        }
    }
    const QRectF inside = exposed & scene;
    if (backgroundBrush().style() != Qt::NoBrush)
        painter->fillRect(inside, backgroundBrush());
    drawLayers(painter, inside);
    drawUnderGrid(painter, exposed);
    drawGrid(painter, exposed);
    drawOverGrid(painter, exposed);
}

void PlanScene::drawLayers(QPainter* painter, const QRectF& rect)
{
    if (m_layerCompositor)
        m_layerCompositor->paint(painter, rect);
}

void PlanScene::drawGrid(QPainter* painter, const QRectF& exposed)
{
    if (m_gridSpacing == 0)
        return;
    if (m_gridStyle == LineGrid) {
        const GridLines lines = lineGrid(exposed);
        QColor faint = m_gridColour;
        faint.setAlpha(m_minorLineAlpha);
        QPen pen(lines.minorShown ? m_gridColour : faint, 0, Qt::SolidLine);
        pen.setCosmetic(true);
        painter->setPen(pen);
        painter->drawLines(lines.major);
        if (!lines.minor.isEmpty()) {
            pen.setColor(faint);
            painter->setPen(pen);
            painter->drawLines(lines.minor);
        }
    } else if (m_gridStyle == DotGrid) {
        QPen pen(m_gridColour, 0, Qt::SolidLine);
        pen.setCosmetic(true);
        painter->setPen(pen);
        forEachDotBatch(exposed, std::abs(painter->worldTransform().m11()),
                        [painter](const QVector<QPointF>& batch) { painter->drawPoints(batch); });
    }
}

PlanScene::GridLines PlanScene::lineGrid(const QRectF& exposed) const
{
    GridLines lines;
    QRectF r = exposed.adjusted(-1, -1, 1, 1);
    if (m_gridClipped)
        r &= sceneRect();
    const double s = usableStep(m_gridSpacing, m_gridScale);
    const double v = viewScale();
    if (s == 0 || r.isEmpty() || !finiteRect(r) || !std::isfinite(v))
        return lines;
    lines.minorShown = v * s >= m_minimumGridPixels;
    const uint subdivisions = std::max(1u, m_gridSubdivisions);
    if (!lines.minorShown && v * s * subdivisions < m_minimumGridPixels)
        return lines;

    // Positions come from an integer index, so a step below one unit still advances.
    const auto collect = [&](double from, double extent, bool vertical) {
        double first = std::floor((from - 1) / s) + 1;
        double last = std::floor((from + extent) / s);
        const auto at = [s](double k) { return std::trunc(k * s); };
        if (m_gridClipped) {
            if (at(first) == from)
                ++first;
            if (at(last) == from + extent)
                --last;
        }
        double previous = std::numeric_limits<double>::quiet_NaN();
        for (double k = first; k <= last; ++k) {
            const double x = at(k);
            if (x == previous)
                continue;
            previous = x;
            const bool major = std::fmod(std::abs(k), double(subdivisions)) == 0;
            if (!major && !lines.minorShown)
                continue;
            const QLineF line = vertical ? QLineF(x, r.y(), x, r.y() + r.height())
                                         : QLineF(r.x(), x, r.x() + r.width(), x);
            (major ? lines.major : lines.minor).append(line);
        }
    };
    const int reserve =
        int(std::min(1e6, std::floor(r.width() / s) + std::floor(r.height() / s) + 2));
    lines.major.reserve(lines.minorShown ? reserve / int(subdivisions) + 2 : reserve);
    if (lines.minorShown)
        lines.minor.reserve(reserve);
    collect(r.x(), r.width(), true);
    collect(r.y(), r.height(), false);
    return lines;
}

void PlanScene::forEachDotBatch(const QRectF& exposed, double devicePixelsPerUnit,
                                const std::function<void(const QVector<QPointF>&)>& visit) const
{
    QRectF r = exposed.adjusted(-1, -1, 1, 1);
    if (m_gridClipped)
        r &= sceneRect();
    double s = usableStep(m_gridSpacing, m_gridScale);
    if (s == 0 || r.isEmpty() || !finiteRect(r))
        return;
    // Dots closer than a device pixel would paint the same pixels many times over.
    double every = 1;
    if (std::isfinite(devicePixelsPerUnit) && devicePixelsPerUnit > 0 &&
        s * devicePixelsPerUnit < 1)
        every = std::ceil(1 / (s * devicePixelsPerUnit));
    const double firstX = std::floor(r.x() / s), lastX = std::floor((r.x() + r.width()) / s);
    const double firstY = std::floor(r.y() / s), lastY = std::floor((r.y() + r.height()) / s);
    const double firstXAligned = std::floor(firstX / every) * every;
    const double firstYAligned = std::floor(firstY / every) * every;
    QVector<QPointF> batch;
    batch.reserve(dotBatchSize);
    for (double j = firstYAligned; j <= lastY; j += every) {
        if (j < firstY)
            continue;
        for (double i = firstXAligned; i <= lastX; i += every) {
            if (i < firstX)
                continue;
            batch.append(QPointF(i * s, j * s));
            if (batch.size() == dotBatchSize) {
                visit(batch);
                batch.clear();
            }
        }
    }
    if (!batch.isEmpty())
        visit(batch);
}

void PlanScene::snapOffset(const QPointF& origin, QPointF& offset, double step) const
{
    if (step == 0)
        step = (m_snapToGrid ? double(m_gridSpacing) : 1.0) * m_gridScale;
    if (!std::isfinite(step) || step <= 0)
        return;
    const auto snap = [step](double from, double by) {
        return std::floor((from + by) / step + 0.5) * step - from;
    };
    offset = QPointF(snap(origin.x(), offset.x()), snap(origin.y(), offset.y()));
    if (m_snapLimit != 0) {
        const double limit = scaledPixels(double(m_snapLimit));
        const double v = viewScale();
        if (std::abs(offset.x()) * v > limit)
            offset.setX(0);
        if (std::abs(offset.y()) * v > limit)
            offset.setY(0);
    }
}

void PlanScene::snapEdges(const QRectF& moving, int edges, const QRectF& target,
                          const QPointF& baseOffset, QPointF& result, double tolerance,
                          bool& snappedX, bool& snappedY) const
{
    const auto near = [tolerance](double a, double b) { return std::abs(a - b) <= tolerance; };
    const auto snapAxis = [&](double lowEdge, double highEdge, bool lowFlag, bool highFlag,
                              double targetLow, double targetHigh, double base, bool& snapped) {
        double value = 0;
        if (lowFlag && (near(lowEdge, targetLow) || near(lowEdge, targetHigh))) {
            value = base + ((near(lowEdge, targetLow) ? targetLow : targetHigh) - lowEdge);
        } else if (highFlag && (near(highEdge, targetLow) || near(highEdge, targetHigh))) {
            value = base + ((near(highEdge, targetLow) ? targetLow : targetHigh) - highEdge);
        } else {
            return std::numeric_limits<double>::quiet_NaN();
        }
        snapped = true;
        return value;
    };
    if (!snappedX) {
        const double x =
            snapAxis(moving.left(), moving.right(), edges & LeftEdge, edges & RightEdge,
                     target.left(), target.right(), baseOffset.x(), snappedX);
        if (snappedX)
            result.setX(x);
    }
    if (!snappedY) {
        const double y =
            snapAxis(moving.top(), moving.bottom(), edges & TopEdge, edges & BottomEdge,
                     target.top(), target.bottom(), baseOffset.y(), snappedY);
        if (snappedY)
            result.setY(y);
    }
}

double PlanScene::snapToRect(const QRectF& moving, int edges, const QRectF& target, QPointF& offset,
                             bool& snappedX, bool& snappedY) const
{
    const double tolerance = snapTolerance(viewScale());
    const QPointF base = offset;
    snapEdges(moving, edges, target, base, offset, tolerance, snappedX, snappedY);
    return tolerance;
}

void PlanScene::snapToItems(const QRectF& moving, QPointF& offset, bool& snappedX, bool& snappedY,
                            const std::function<bool(QGraphicsItem*)>& filter) const
{
    const double tolerance = snapTolerance(viewScale());
    const QRectF area = (moving | moving.translated(-offset))
                            .adjusted(-tolerance, -tolerance, tolerance, tolerance);
    const QPointF base = offset;
    for (QGraphicsItem* item :
         items(area, Qt::IntersectsItemBoundingRect, Qt::DescendingOrder, QTransform())) {
        if (snappedX && snappedY)
            break;
        if (item == m_bandItem.get() || item == m_lassoItem.get() || (filter && !filter(item)))
            continue;
        snapEdges(moving, AllEdges, item->sceneBoundingRect(), base, offset, tolerance, snappedX,
                  snappedY);
    }
}
