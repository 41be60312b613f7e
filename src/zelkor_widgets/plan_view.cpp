#include "zelkor_widgets/plan_view.h"

#include "zelkor_widgets/fit_in_view_request_event.h"
#include "zelkor_widgets/graphics_scene_enter_event.h"
#include "zelkor_widgets/graphics_scene_leave_event.h"
#include "zelkor_widgets/plan_minimap.h"
#include "zelkor_widgets/plan_ruler_widget.h"
#include "zelkor_widgets/plan_scene.h"
#include "zelkor_widgets/view_auto_scroll_event.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QGestureEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPinchGesture>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QWheelEvent>

#include <cmath>

namespace {

// Sets a flag for the lifetime of the guard.
class FlagGuard
{
public:
    explicit FlagGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }

private:
    bool& m_flag;
};

constexpr int cornerCodes[4] = {PlanView::TopLeft, PlanView::TopRight, PlanView::BottomLeft,
                                PlanView::BottomRight};

} // namespace

PlanView::PlanView(QWidget* parent)
    : TranslatableWidget<QGraphicsView, Ui::NoForm>(parent), m_autoScroll(this),
      m_zoomToFitAction(new QAction(this)), m_showMinimapAction(new QAction(this))
{
    m_centreTimer.setInterval(0);
    m_centreTimer.setSingleShot(true);
    connect(&m_centreTimer, &QTimer::timeout, this, &PlanView::syncCentreFromView);
    connect(&m_autoScroll, &AutoScrollController::scrolled, this, &PlanView::onAutoScrolled);

    m_zoomToFitAction->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_F));
    m_zoomToFitAction->setShortcutContext(Qt::WindowShortcut);
    addAction(m_zoomToFitAction);
    connect(m_zoomToFitAction, &QAction::triggered, this, &PlanView::zoomToFitWhenShown);
    m_showMinimapAction->setCheckable(true);
    connect(m_showMinimapAction, &QAction::toggled, this, [this](bool on) {
        if (m_minimap)
            m_minimap->setVisible(on);
        layoutMinimap();
    });
    auto* corners = new QActionGroup(this);
    corners->setExclusive(true);
    for (int i = 0; i < 4; ++i) {
        m_cornerActions[i] = new QAction(this);
        m_cornerActions[i]->setCheckable(true);
        corners->addAction(m_cornerActions[i]);
        const int corner = cornerCodes[i];
        connect(m_cornerActions[i], &QAction::triggered, this,
                [this, corner] { setMinimapCorner(corner); });
    }
    m_cornerActions[3]->setChecked(true);
    auto* selectAll = new QShortcut(QKeySequence::SelectAll, this);
    selectAll->setContext(Qt::WindowShortcut);
    connect(selectAll, &QShortcut::activated, this, [this] {
        if (m_scene)
            m_scene->selectAll();
    });

    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::WheelFocus);
    setMouseTracking(true);
    setResizeAnchor(QGraphicsView::AnchorViewCenter);
    // The background (fills, layers and grid) is drawn once into a viewport-sized pixmap and
    // blitted on every repaint; scenes invalidate their background layer when it changes, and
    // zooming and resizing redraw it. Drawing a grid of cosmetic lines on every repaint costs
    // more than the items.
    setCacheMode(QGraphicsView::CacheBackground);
    grabGesture(Qt::PinchGesture);
}

PlanView::~PlanView()
{
    m_autoScroll.stop(AutoScrollController::Horizontal | AutoScrollController::Vertical);
    m_centreTimer.stop();
    if (m_scene)
        m_scene->disconnect(this);
}

void PlanView::retranslate()
{
    m_zoomToFitAction->setText(tr("Zoom To Fit"));
    m_zoomToFitAction->setToolTip(tr("Zoom To Fit") + QStringLiteral("   ") +
                                  m_zoomToFitAction->shortcut().toString(QKeySequence::NativeText));
    m_showMinimapAction->setText(tr("Show Minimap"));
    m_cornerActions[0]->setText(tr("Top left"));
    m_cornerActions[1]->setText(tr("Top right"));
    m_cornerActions[2]->setText(tr("Bottom left"));
    m_cornerActions[3]->setText(tr("Bottom right"));
    if (m_controller)
        m_controller->retranslate();
    if (m_minimap)
        m_minimap->retranslate();
}

PlanScene* PlanView::planScene() const
{
    return m_scene;
}

PlanMinimap* PlanView::minimap() const
{
    return m_minimap;
}

PlanTransformController* PlanView::transformController() const
{
    return m_controller;
}

QAction* PlanView::cornerAction(int corner) const
{
    for (int i = 0; i < 4; ++i)
        if (cornerCodes[i] == corner)
            return m_cornerActions[i];
    return nullptr;
}

void PlanView::setScene(PlanScene* scene)
{
    if (scene == m_scene && !(scene == nullptr && QGraphicsView::scene() != nullptr))
        return;
    m_centreTimer.stop();
    const bool underMouse = testAttribute(Qt::WA_UnderMouse);
    if (m_scene) {
        m_scene->disconnect(this);
        if (underMouse) {
            GraphicsSceneLeaveEvent leave(this);
            QCoreApplication::sendEvent(m_scene, &leave);
        }
    }
    m_scene = scene;
    QGraphicsView::setScene(scene);
    if (scene) {
        setTransformationAnchor(QGraphicsView::NoAnchor);
        onSceneRectChanged(scene->sceneRect());
        applyZoom(PlanTransformController::SetZoom);
        if (m_controller) {
            m_centreTimer.stop();
            centreOnController();
        }
        if (underMouse)
            sendEnterEvent();
        setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
        for (PlanRulerWidget* ruler : {m_horizontalRuler, m_verticalRuler})
            if (ruler) {
                ruler->setGridSpacing(int(scene->gridSpacing()));
                ruler->setSubdivisions(int(scene->gridSubdivisions()));
            }
        connect(scene, &PlanScene::gridSpacingChanged, this, [this](uint spacing) {
            for (PlanRulerWidget* ruler : {m_horizontalRuler, m_verticalRuler})
                if (ruler)
                    ruler->setGridSpacing(int(spacing));
        });
        connect(scene, &PlanScene::gridSubdivisionsChanged, this, [this](uint subdivisions) {
            for (PlanRulerWidget* ruler : {m_horizontalRuler, m_verticalRuler})
                if (ruler)
                    ruler->setSubdivisions(int(subdivisions));
        });
        connect(scene, &QGraphicsScene::sceneRectChanged, this, &PlanView::onSceneRectChanged);
    } else {
        resetTransform();
        setTransformationAnchor(QGraphicsView::NoAnchor);
    }
    if (m_minimap) {
        if (m_minimap->flags() & PlanMinimap::FollowViewScene)
            m_minimap->setScene(scene);
        else
            m_minimap->setVisibleRect(visibleSceneRect());
    }
}

void PlanView::setTransformController(PlanTransformController* controller)
{
    if (controller == m_controller)
        return;
    m_centreTimer.stop();
    if (m_controller) {
        m_controller->disconnect(this);
        m_controller->scrollDragAction()->disconnect(this);
    }
    m_controller = controller;
    applyZoom(PlanTransformController::SetZoom);
    if (controller) {
        connect(controller, &PlanTransformController::zoomLevelChanged, this,
                [this](double percent, PlanTransformController::ZoomOperation operation) {
                    onZoomLevelChanged(uint(std::max(0.0, percent)), operation);
                });
        connect(controller, &PlanTransformController::centerChanged, this,
                &PlanView::onCenterChanged);
        connect(controller->scrollDragAction(), &QAction::toggled, this, &PlanView::setScrollDrag);
    }
    if (m_minimap)
        m_minimap->setTransformController(controller);
    setScrollDrag(controller && controller->scrollDragAction()->isChecked());
}

void PlanView::setMinimap(PlanMinimap* minimap)
{
    if (minimap == m_minimap)
        return;
    delete m_minimap.data();
    m_minimap = minimap;
    if (!minimap)
        return;
    minimap->setAutoFillBackground(true);
    minimap->setFrameStyle(QFrame::Panel | QFrame::Plain);
    minimap->setTransformController(m_controller);
    minimap->setParent(this);
    minimap->installEventFilter(this);
    if (minimap->flags() & PlanMinimap::FollowViewScene)
        minimap->setScene(m_scene);
    minimap->setVisible(m_showMinimapAction->isChecked());
    layoutMinimap();
}

void PlanView::setMinimapCorner(int corner)
{
    if (corner == m_minimapCorner)
        return;
    m_minimapCorner = corner;
    layoutMinimap();
}

void PlanView::checkCornerAction(int corner)
{
    if (QAction* action = cornerAction(corner))
        action->setChecked(true);
}

void PlanView::setBaseScale(double scale)
{
    if (scale == m_baseScale)
        return;
    m_baseScale = scale;
    applyZoom(PlanTransformController::SetZoom);
    for (PlanRulerWidget* ruler : {m_horizontalRuler, m_verticalRuler})
        if (ruler)
            ruler->setUnitFactor(scale);
}

void PlanView::setSceneRectMargin(int mode, double value)
{
    if (mode == m_sceneRectMarginMode && value == m_sceneRectMargin)
        return;
    m_sceneRectMarginMode = mode;
    m_sceneRectMargin = value;
    onSceneRectChanged(m_scene ? m_scene->sceneRect() : sceneRect());
}

bool PlanView::waitsForFinalSize() const
{
    // A hidden view (on a page that is not shown) keeps the size it had when it was last shown,
    // and layouts do not resize it while hidden; it gets its real size only when shown again.
    return !isVisible() || viewport()->testAttribute(Qt::WA_PendingResizeEvent) ||
           testAttribute(Qt::WA_PendingResizeEvent);
}

void PlanView::zoomToFitWhenShown()
{
    m_pendingZoomRect.reset();
    if (waitsForFinalSize())
        m_fitPending = true;
    else
        fitToScene();
}

void PlanView::zoomToRect(const QRectF& rect)
{
    m_fitPending = false;
    if (waitsForFinalSize())
        m_pendingZoomRect = rect;
    else
        zoomToRectNow(rect);
}

void PlanView::runPendingZoom()
{
    if (m_fitPending)
        fitToScene();
    else if (m_pendingZoomRect)
        zoomToRectNow(*m_pendingZoomRect);
}

void PlanView::onZoomLevelChanged(uint, PlanTransformController::ZoomOperation operation)
{
    if (!m_scene)
        return;
    FlagGuard running(m_zoomUpdateRunning);
    setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    applyZoom(operation);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
}

void PlanView::onCenterChanged(const QPointF& center)
{
    if (!m_scene)
        return;
    m_centreTimer.stop();
    if (!m_syncingCentre) {
        FlagGuard applying(m_applyingCentre);
        centerOn(center);
    }
}

void PlanView::centreOnController()
{
    if (m_syncingCentre || !m_controller)
        return;
    FlagGuard applying(m_applyingCentre);
    centerOn(m_controller->center());
}

void PlanView::setScrollDrag(bool on)
{
    const DragMode mode = on ? QGraphicsView::ScrollHandDrag : QGraphicsView::NoDrag;
    if (mode == dragMode())
        return;
    setDragMode(mode);
    setInteractive(!on);
}

void PlanView::applyZoom(int operation)
{
    if (!m_scene)
        return;
    const double scale = m_controller ? m_controller->zoomLevel() * m_baseScale / 100 : 1.0;
    if (std::isfinite(scale) && scale > 0)
        setTransform(QTransform::fromScale(scale, scale));
    if (operation == PlanTransformController::PresetZoomIn && centreOnSelectionWhenZoomingIn) {
        const QRectF selection = m_scene->selectionRect();
        if (selection.width() > 0 && selection.height() > 0) {
            if (m_controller)
                m_controller->setCenter(selection.center());
            else
                centerOn(selection.center());
        }
    }
    if (m_rulersShown)
        updateRulers();
}

void PlanView::fitToScene()
{
    m_fitPending = false;
    m_pendingZoomRect.reset();
    if (!m_scene)
        return;
    setTransformationAnchor(QGraphicsView::NoAnchor);
    const QRectF r = m_scene->contentRect();
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int mh = fitMargin + (verticalScrollBar()->isVisibleTo(this) ? 0 : extent);
    const int mv = fitMargin + (horizontalScrollBar()->isVisibleTo(this) ? 0 : extent);
    if (m_controller) {
        const double width = viewport()->width() - fitMargin - mh;
        const double height = viewport()->height() - fitMargin - mv;
        if (r.width() > 0 && r.height() > 0) {
            const double scale = std::min(width / r.width(), height / r.height());
            m_controller->setZoomLevel(scale * 100 / m_baseScale);
        }
        // The new zoom may show or hide the scroll bars, which resizes the viewport; centre in
        // the viewport they leave, or a view that keeps no centre on resizes shifts the canvas
        // by half a bar and cuts off its far edges.
        settleScrollBars();
        m_controller->setCenter(r.center());
        // The controller may hold this centre already (the same canvas fitted before, while the
        // view scrolled elsewhere since), and then reports nothing: centre the view all the same.
        centreOnController();
    } else {
        centerOn(r.center());
    }
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
}

void PlanView::settleScrollBars()
{
    // The scroll area shows or hides its bars only from the event loop after their ranges
    // change; setting a policy again lays them and the viewport out at once.
    setHorizontalScrollBarPolicy(horizontalScrollBarPolicy());
    setVerticalScrollBarPolicy(verticalScrollBarPolicy());
}

void PlanView::zoomToRectNow(QRectF r)
{
    m_fitPending = false;
    m_pendingZoomRect.reset();
    if (!m_controller || !m_scene)
        return;
    setTransformationAnchor(QGraphicsView::NoAnchor);
    const double g = m_baseScale / (m_controller->maximum() / 100);
    const QPointF centre = r.center();
    r.setWidth(std::max(r.width(), viewport()->width() * g));
    r.setHeight(std::max(r.height(), viewport()->height() * g));
    r.moveCenter(centre);
    // As for a fit: the zoom may show or hide the scroll bars, so the rectangle is fitted again
    // in the viewport they leave and centred there.
    fitInView(r, Qt::KeepAspectRatio);
    settleScrollBars();
    fitInView(r, Qt::KeepAspectRatio);
    m_controller->setZoomLevel(transform().m22() * 100 / m_baseScale);
    settleScrollBars();
    m_controller->setCenter(centre);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
}

void PlanView::onSceneRectChanged(const QRectF& rect)
{
    if (m_sceneRectMarginMode == 1) {
        const double m = m_sceneRectMargin;
        QGraphicsView::setSceneRect(rect.adjusted(-m, -m, m, m));
    } else if (m_sceneRectMarginMode == 2) {
        QGraphicsView::setSceneRect(QRectF(rect.x() - rect.width(), rect.y() - rect.height(),
                                           m_sceneRectMargin * rect.width(),
                                           m_sceneRectMargin * rect.height()));
    }
    updateRulers();
    if (m_minimap)
        m_minimap->setVisibleRect(visibleSceneRect());
}

QRectF PlanView::visibleSceneRect() const
{
    return QRectF(mapToScene(QPoint(0, 0)),
                  mapToScene(QPoint(viewport()->width(), viewport()->height())));
}

void PlanView::syncCentreFromView()
{
    if (!m_controller || !m_scene)
        return;
    const QPoint middle((viewport()->width() - 1) / 2, (viewport()->height() - 1) / 2);
    FlagGuard syncing(m_syncingCentre);
    m_controller->setCenter(mapToScene(middle));
}

void PlanView::zoomAround(const QPoint& p, const QPointF& s)
{
    FlagGuard syncing(m_syncingCentre);
    FlagGuard applying(m_applyingCentre);
    const int w = viewport()->width();
    const int h = viewport()->height();
    if (w <= 0 || h <= 0)
        return;
    const QPointF origin = mapToScene(QPoint(0, 0));
    const QPointF e(mapToScene(QPoint(w - 1, 0)).x() - origin.x(),
                    mapToScene(QPoint(0, h - 1)).y() - origin.y());
    const QPointF t(s.x() - p.x() * e.x() / w, s.y() - p.y() * e.y() / h);
    ensureVisible(QRectF(t, QSizeF(e.x(), e.y())), 0, 0);
    const QPointF s2 = mapToScene(p);
    ensureVisible(QRectF(s + t - s2, QSizeF(e.x(), e.y())), 0, 0);
    if (m_controller) {
        const QPoint middle((w - 1) / 2, (h - 1) / 2);
        m_controller->setCenter(mapToScene(middle));
    }
}

void PlanView::resizeEvent(QResizeEvent* event)
{
    {
        FlagGuard applying(m_applyingCentre);
        QGraphicsView::resizeEvent(event);
    }
    if (m_fitPending || m_pendingZoomRect)
        runPendingZoom();
    else
        syncCentreFromView();
    if (m_rulersShown)
        updateRulers();
    layoutMinimap();
}

void PlanView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    layoutMinimap();
    if (!m_applyingCentre)
        m_centreTimer.start();
    if (m_rulersShown) {
        updateRulers();
        if (testAttribute(Qt::WA_UnderMouse))
            guidesFromCursor();
        viewport()->update();
    }
}

void PlanView::guidesFromCursor()
{
    updateCursorGuides(viewport()->mapFromGlobal(QCursor::pos()));
}

void PlanView::layoutMinimap()
{
    if (!m_minimap)
        return;
    const QSize size = m_minimap->sizeHint();
    int x = 0;
    int y = 0;
    if (m_minimapCorner & 8)
        x = width() - size.width() -
            (verticalScrollBar()->isVisibleTo(this) ? verticalScrollBar()->width() : 0);
    if (m_minimapCorner & 4)
        y = height() - size.height() -
            (horizontalScrollBar()->isVisibleTo(this) ? horizontalScrollBar()->height() : 0);
    m_minimap->resize(size);
    m_minimap->move(x, y);
    m_minimap->setVisibleRect(visibleSceneRect());
}

void PlanView::sendEnterEvent()
{
    if (!m_scene)
        return;
    GraphicsSceneEnterEvent enter(this, mapToScene(mapFromGlobal(QCursor::pos())));
    QCoreApplication::sendEvent(m_scene, &enter);
}

void PlanView::onAutoScrolled(QPoint delta)
{
    if (!m_scene)
        return;
    ViewAutoScrollEvent step(mapToScene(delta) - mapToScene(QPoint(0, 0)));
    QCoreApplication::sendEvent(m_scene, &step);
}

bool PlanView::event(QEvent* event)
{
    // The area outside the scene is painted with the application palette.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        resetCachedContent();
    if (event->type() == QEvent::Gesture)
        return pinchEvent(static_cast<QGestureEvent*>(event)) || TranslatableWidget::event(event);
    if (event->type() == FitInViewRequestEvent::type()) {
        m_fitPending = false;
        const QRectF rect = static_cast<FitInViewRequestEvent*>(event)->rect();
        if (waitsForFinalSize())
            m_pendingZoomRect = rect;
        else
            zoomToRectNow(rect);
    }
    if (event->type() != QEvent::Show)
        return TranslatableWidget::event(event);
    // QGraphicsView recentres a view being shown on its anchor: with the pointer over it, on the
    // scene point of the last mouse move, which belongs to the canvas shown before (another
    // project's). The view takes its centre from the controller, and a fit run by the resize that
    // comes before the show has set it already, so the base keeps the scroll position here.
    setTransformationAnchor(QGraphicsView::NoAnchor);
    const bool handled = TranslatableWidget::event(event);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    // Shown again with the size it had, the view gets no resize: a waiting zoom runs now.
    runPendingZoom();
    return handled;
}

bool PlanView::pinchEvent(QGestureEvent* event)
{
    auto* pinch = static_cast<QPinchGesture*>(event->gesture(Qt::PinchGesture));
    if (!pinch)
        return false;
    pinchZoom(pinch->state(), pinch->changeFlags() & QPinchGesture::ScaleFactorChanged,
              pinch->totalScaleFactor(), pinch->centerPoint());
    event->accept(pinch);
    event->accept();
    return true;
}

void PlanView::pinchZoom(Qt::GestureState state, bool scaleChanged, double totalScaleFactor,
                         const QPointF& centre)
{
    if (!m_controller)
        return;
    if (state == Qt::GestureStarted)
        m_pinchStartZoom = m_controller->zoomLevel();
    if (state != Qt::GestureUpdated || !scaleChanged)
        return;
    const QPoint p = centre.toPoint();
    m_controller->setZoomLevel(m_pinchStartZoom * totalScaleFactor);
    const QPointF s = mapToScene(p);
    if (!p.isNull() && !s.isNull())
        zoomAround(p, s);
}

bool PlanView::eventFilter(QObject* watched, QEvent* event)
{
    if (m_minimap && watched == m_minimap) {
        switch (event->type()) {
        case QEvent::Enter:
            updateCursorGuides(QPoint(INT_MIN, INT_MIN));
            break;
        case QEvent::ContextMenu: {
            QMenu menu(this);
            for (QAction* action : m_cornerActions)
                menu.addAction(action);
            menu.addSeparator();
            menu.addAction(m_showMinimapAction);
            menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        case QEvent::Resize:
            layoutMinimap();
            break;
        default:
            break;
        }
    }
    return TranslatableWidget::eventFilter(watched, event);
}

void PlanView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::NoButton && dragMode() == QGraphicsView::NoDrag && m_scene &&
        m_scene->isAutoScrollAllowed(event->localPos()) &&
        m_autoScroll.scrollForPosition(event->pos()))
        m_autoScroll.start(AutoScrollController::Horizontal | AutoScrollController::Vertical);
    updateCursorGuides(event->pos());
    QGraphicsView::mouseMoveEvent(event);
}

void PlanView::mouseReleaseEvent(QMouseEvent* event)
{
    m_autoScroll.stop(AutoScrollController::Horizontal | AutoScrollController::Vertical);
    QGraphicsView::mouseReleaseEvent(event);
}

void PlanView::wheelEvent(QWheelEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (!ctrl) {
        const bool shift = event->modifiers() & Qt::ShiftModifier;
        QPoint angle = event->angleDelta();
        if (shift)
            angle = QPoint(angle.y(), angle.x());
        QWheelEvent sideways(event->position(), event->globalPosition(), event->pixelDelta(), angle,
                             event->buttons(), event->modifiers() & ~Qt::ShiftModifier,
                             event->phase(), event->inverted(), event->source());
        QGraphicsView::wheelEvent(&sideways);
        event->accept();
    } else if (m_controller && dragMode() != QGraphicsView::ScrollHandDrag) {
        const QPoint p = event->position().toPoint();
        const QPointF s = mapToScene(p);
        m_controller->zoomBySteps(event->angleDelta().y() / 120.0);
        zoomAround(p, s);
        event->accept();
    } else {
        event->ignore();
    }
    guidesFromCursor();
}

void PlanView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        if (!event->isAutoRepeat() && QApplication::mouseButtons() == Qt::NoButton && m_controller)
            m_controller->scrollDragAction()->setChecked(true);
        event->accept();
        return;
    }
    QGraphicsView::keyPressEvent(event);
}

void PlanView::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        if (!event->isAutoRepeat() && dragMode() != QGraphicsView::NoDrag && m_controller)
            m_controller->scrollDragAction()->setChecked(false);
        event->accept();
        return;
    }
    QGraphicsView::keyReleaseEvent(event);
}

void PlanView::paintEvent(QPaintEvent* event)
{
    QGraphicsView::paintEvent(event);
    if (!m_rulersShown || !viewport()->testAttribute(Qt::WA_UnderMouse) ||
        m_cursorPosition == QPoint(INT_MIN, INT_MIN))
        return;
    QPainter painter(viewport());
    painter.setOpacity(0.5);
    const int x = m_cursorPosition.x();
    const int y = m_cursorPosition.y();
    painter.drawLine(0, y, viewport()->width() - 1, y);
    painter.drawLine(x, 0, x, viewport()->height() - 1);
}

bool PlanView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::LayoutRequest:
        layoutMinimap();
        break;
    case QEvent::Leave:
        if (m_scene) {
            GraphicsSceneLeaveEvent leave(this);
            QCoreApplication::sendEvent(m_scene, &leave);
        }
        updateCursorGuides(QPoint(INT_MIN, INT_MIN));
        break;
    case QEvent::Enter:
        sendEnterEvent();
        break;
    default:
        break;
    }
    return QGraphicsView::viewportEvent(event);
}

void PlanView::setRulersVisible(bool visible)
{
    if (visible == m_rulersShown)
        return;
    m_rulersShown = visible;
    if (visible) {
        if (layout()) {
            m_horizontalRuler->show();
            m_verticalRuler->show();
        } else {
            m_horizontalRuler = new PlanRulerWidget(Qt::Horizontal, this);
            m_verticalRuler = new PlanRulerWidget(Qt::Vertical, this);
            for (PlanRulerWidget* ruler : {m_horizontalRuler, m_verticalRuler}) {
                ruler->setUnitFactor(m_baseScale);
                if (m_scene) {
                    ruler->setGridSpacing(int(m_scene->gridSpacing()));
                    ruler->setSubdivisions(int(m_scene->gridSubdivisions()));
                }
            }
            updateRulers();
            auto* grid = new QGridLayout;
            grid->setSpacing(0);
            grid->setContentsMargins(0, 0, 0, 0);
            grid->addWidget(m_horizontalRuler, 0, 1);
            grid->addWidget(m_verticalRuler, 1, 0);
            grid->addWidget(viewport(), 1, 1);
            setLayout(grid);
        }
        // The rulers' own thickness, so that their scales line up with the viewport.
        setViewportMargins(m_verticalRuler->sizeHint().width(),
                           m_horizontalRuler->sizeHint().height(), 0, 0);
    } else {
        if (m_horizontalRuler)
            m_horizontalRuler->hide();
        if (m_verticalRuler)
            m_verticalRuler->hide();
        setViewportMargins(0, 0, 0, 0);
    }
}

void PlanView::updateRulers()
{
    if (!m_horizontalRuler || !m_verticalRuler)
        return;
    const QRectF r = m_scene ? m_scene->sceneRect() : sceneRect();
    const QPointF topLeft = mapFromScene(r.topLeft());
    const QPointF bottomRight = mapFromScene(r.bottomRight());
    m_horizontalRuler->setRange(topLeft.x(), bottomRight.x());
    m_verticalRuler->setRange(topLeft.y(), bottomRight.y());
    if (m_controller) {
        const double scale = m_controller->zoomLevel() * m_baseScale / 100;
        m_horizontalRuler->setPixelsPerUnit(scale);
        m_verticalRuler->setPixelsPerUnit(scale);
    }
}

void PlanView::updateCursorGuides(const QPoint& p)
{
    if (!m_rulersShown)
        return;
    m_cursorPosition = p;
    if (p == QPoint(INT_MIN, INT_MIN)) {
        m_horizontalRuler->setMarker(PlanRulerWidget::noMarker);
        m_verticalRuler->setMarker(PlanRulerWidget::noMarker);
    } else {
        const QPointF s = mapToScene(p);
        m_horizontalRuler->setMarker(s.x());
        m_verticalRuler->setMarker(s.y());
    }
    viewport()->update();
}
