#include "zelkor_widgets/plan_minimap_view.h"

#include "zelkor_widgets/plan_transform_controller.h"

#include "zelkor_core/compositable_layer.h"
#include "zelkor_core/painting_helpers.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

PlanMinimapView::PlanMinimapView(QWidget* parent) : QGraphicsView(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Plain);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setOptimizationFlag(QGraphicsView::DontSavePainterState);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QSize PlanMinimapView::sizeHint() const
{
    return minimumSizeHint();
}

QSize PlanMinimapView::minimumSizeHint() const
{
    if (!scene())
        return QSize(0, 0);
    const QRectF r = scene()->sceneRect();
    if (!(r.width() > 0 && r.height() > 0))
        return QSize(0, 0);
    const int side = scaledPixels(200);
    if (r.width() < r.height())
        return QSize(int(side * r.width() / r.height()), side);
    return QSize(side, int(side * r.height() / r.width()));
}

void PlanMinimapView::setScene(QGraphicsScene* newScene)
{
    if (newScene == scene())
        return;
    if (scene())
        disconnect(scene(), &QGraphicsScene::sceneRectChanged, this, nullptr);
    QGraphicsView::setScene(newScene);
    m_visibleRect = QRectF();
    if (newScene)
        connect(newScene, &QGraphicsScene::sceneRectChanged, this, [this] { updateGeometry(); });
    updateGeometry();
}

void PlanMinimapView::setVisibleRect(const QRectF& rect)
{
    if (CompositableLayer::fuzzyRectEqual(rect, m_visibleRect) || !scene())
        return;
    m_visibleRect = rect & scene()->sceneRect();
    viewport()->update();
}

void PlanMinimapView::setTransformController(PlanTransformController* controller)
{
    m_controller = controller;
}

void PlanMinimapView::drawForeground(QPainter* painter, const QRectF&)
{
    if (!(m_visibleRect.width() > 0 && m_visibleRect.height() > 0))
        return;
    painter->save();
    QPen pen(QColor(0xFF, 0x00, 0x00), 1, Qt::SolidLine);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(m_visibleRect);
    painter->restore();
}

void PlanMinimapView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    if (scene())
        fitInView(scene()->sceneRect(), Qt::IgnoreAspectRatio);
}

void PlanMinimapView::centreAt(const QPoint& viewPosition)
{
    if (m_controller)
        m_controller->setCenter(mapToScene(viewPosition));
}

void PlanMinimapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        centreAt(event->pos());
}

void PlanMinimapView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        centreAt(event->pos());
}

void PlanMinimapView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        centreAt(event->pos());
}

void PlanMinimapView::wheelEvent(QWheelEvent* event)
{
    if (!m_controller || !(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    m_controller->zoomBySteps(event->angleDelta().y() / 120);
    m_controller->setCenter(mapToScene(event->position().toPoint()));
    event->accept();
}

void PlanMinimapView::contextMenuEvent(QContextMenuEvent* event)
{
    event->ignore();
}
