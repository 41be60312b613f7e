#include "edit_background_element_scene.h"

#include "plan/background_element_clip_item.h"
#include "plan/background_element_property_model.h"
#include "plan/background_element_scale_item.h"
#include "zelkor_core/image_layer.h"
#include "zelkor_core/layer_compositor.h"
#include "zelkor_widgets/abstract_property_model.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QKeyEvent>

#include <cmath>
#include <utility>

namespace {

// Property ids of the background element property model.
enum EditSceneProperty {
    EditImagePath = 0,
    EditScaleLine = 2,
    EditScaleLineStart = 3,
    EditScaleLineEnd = 4,
    EditClipRect = 8,
};

QTransform eventViewTransform(QGraphicsSceneMouseEvent* event)
{
    QWidget* viewport = event ? event->widget() : nullptr;
    auto* view = viewport ? qobject_cast<QGraphicsView*>(viewport->parentWidget()) : nullptr;
    return view ? view->viewportTransform() : QTransform();
}

bool pointsDiffer(const QPointF& a, const QPointF& b)
{
    return !qFuzzyCompare(a.x(), b.x()) || !qFuzzyCompare(a.y(), b.y());
}

} // namespace

EditBackgroundElementScene::EditBackgroundElementScene(AbstractPropertyModel* model,
                                                       QObject* parent)
    : PlanScene(parent), m_model(model), m_compositor(std::make_shared<LayerCompositor>())
{
    m_imageLayer = m_compositor->addLayer<ImageLayer>();
    setLayerCompositor(m_compositor);
    setRubberBandEnabled(false);
    m_scaleItem = new BackgroundElementScaleItem;
    m_scaleItem->setVisible(false);
    addItem(m_scaleItem);
    m_clipItem = new BackgroundElementClipItem;
    m_clipItem->setVisible(false);
    addItem(m_clipItem);
    connect(m_model, &AbstractPropertyModel::valueChanged, this,
            &EditBackgroundElementScene::onValueChanged);
}

EditBackgroundElementScene::~EditBackgroundElementScene() = default;

void EditBackgroundElementScene::setMode(int mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    updateScaleItemVisibility();
    m_clipItem->setVisible(m_mode == CropMode);
    updateCursor();
}

void EditBackgroundElementScene::onValueChanged(int id, const QVariant& value)
{
    switch (id) {
    case EditImagePath: {
        // The image may be read from the project's copy of a file that is gone. The model hands
        // on the picture it decoded when the file was chosen, so the file is not decoded again.
        auto* elementModel = qobject_cast<BackgroundElementPropertyModel*>(m_model);
        const QString file = elementModel ? elementModel->imageFile() : value.toString();
        const bool shown = file == m_imageLayer->fileName() && m_imageLayer->sourceRect().isNull();
        if (!elementModel || (shown && !elementModel->hasPictureWaiting())) {
            m_imageLayer->setFileName(file);
        } else {
            ImageFilePicture read = elementModel->takePicture();
            // The file shown has changed since: its old picture gives way to the new one.
            if (shown)
                m_imageLayer->setImage(QString(), QRect(), ImageFilePicture());
            m_imageLayer->setImage(file, QRect(), std::move(read));
        }
        const QSize size = m_imageLayer->imageSize();
        const QRectF rect(0, 0, std::max(size.width(), 0), std::max(size.height(), 0));
        m_imageLayer->setRect(rect);
        setSceneRect(rect);
        m_clipItem->setImageRect(rect);
        break;
    }
    case EditScaleLine:
        m_scaleItem->setLine(value.toLineF());
        updateScaleItemVisibility();
        break;
    case EditClipRect:
        m_clipItem->setClipRect(value.toRect());
        break;
    default:
        break;
    }
}

void EditBackgroundElementScene::interactionStateChanged(int oldState, int newState)
{
    if (newState == Idle) {
        m_savedHandlePosition.reset();
        m_savedScaleLine.reset();
        m_savedCropRect.reset();
        m_dragStart.reset();
    }
    if (oldState == DrawingScaleLine || newState == DrawingScaleLine)
        updateScaleItemVisibility();
}

void EditBackgroundElementScene::mousePress(QGraphicsSceneMouseEvent* event, int)
{
    if (event->button() != Qt::LeftButton || interactionState() != Idle)
        return;
    const QPointF point = event->scenePos();
    if (m_mode == ScaleMode) {
        const QList<QGraphicsItem*> hits =
            items(point, Qt::IntersectsItemShape, Qt::DescendingOrder, eventViewTransform(event));
        QGraphicsItem* top = hits.isEmpty() ? nullptr : hits.first();
        if (top && top == m_scaleItem->startHandle() && m_scaleItem->isVisible()) {
            m_savedHandlePosition = m_scaleItem->line().p1();
            setInteractionState(MovingScaleStart);
        } else if (top && top == m_scaleItem->endHandle() && m_scaleItem->isVisible()) {
            m_savedHandlePosition = m_scaleItem->line().p2();
            setInteractionState(MovingScaleEnd);
        } else if (sceneRect().contains(point)) {
            m_savedScaleLine = m_model->value(EditScaleLine).toLineF();
            m_model->setValue(EditScaleLine, QLineF(point, point));
            setInteractionState(DrawingScaleLine);
        } else {
            return;
        }
    } else {
        m_savedCropRect = m_model->value(EditClipRect).toRect();
        if (m_hoveredEdges != 0) {
            setInteractionState(MovingCropEdges);
        } else {
            m_dragStart = clampToScene(point);
            setCropFromPoints(*m_dragStart, *m_dragStart);
            setInteractionState(DrawingCropRect);
        }
    }
    event->accept();
}

void EditBackgroundElementScene::mouseMove(QGraphicsSceneMouseEvent* event)
{
    const QPointF point = clampToScene(event->scenePos());
    switch (interactionState()) {
    case Idle:
        if (m_mode == CropMode)
            detectHover(event->scenePos(), eventViewTransform(event));
        break;
    case DrawingScaleLine:
    case MovingScaleEnd:
        m_model->setValue(EditScaleLineEnd, point);
        break;
    case MovingScaleStart:
        m_model->setValue(EditScaleLineStart, point);
        break;
    case DrawingCropRect:
        if (m_dragStart)
            setCropFromPoints(*m_dragStart, point);
        break;
    case MovingCropEdges: {
        const int x = qRound(point.x());
        const int y = qRound(point.y());
        QRect rect = m_model->value(EditClipRect).toRect();
        int left = rect.left();
        int top = rect.top();
        int right = rect.right();
        int bottom = rect.bottom();
        if (m_hoveredEdges & LeftEdge)
            left = std::min(right, x);
        if (m_hoveredEdges & TopEdge)
            top = std::min(bottom, y);
        if (m_hoveredEdges & RightEdge)
            right = left + std::max(x - left, 1) - 1;
        if (m_hoveredEdges & BottomEdge)
            bottom = top + std::max(y - top, 1) - 1;
        m_model->setValue(EditClipRect, QRect(QPoint(left, top), QPoint(right, bottom)));
        break;
    }
    default:
        break;
    }
}

void EditBackgroundElementScene::mouseRelease(QGraphicsSceneMouseEvent* event)
{
    const int state = interactionState();
    if (state == DrawingScaleLine || state == MovingScaleStart || state == MovingScaleEnd) {
        setInteractionState(Idle);
    } else if (state == DrawingCropRect || state == MovingCropEdges) {
        setInteractionState(Idle);
        detectHover(event->scenePos(), eventViewTransform(event));
    }
}

void EditBackgroundElementScene::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
    const int state = interactionState();
    if (event->key() == Qt::Key_Escape && state >= DrawingScaleLine && state <= MovingCropEdges) {
        if (state == DrawingScaleLine && m_savedScaleLine)
            m_model->setValue(EditScaleLine, *m_savedScaleLine);
        else if (state == MovingScaleStart && m_savedHandlePosition)
            m_model->setValue(EditScaleLineStart, *m_savedHandlePosition);
        else if (state == MovingScaleEnd && m_savedHandlePosition)
            m_model->setValue(EditScaleLineEnd, *m_savedHandlePosition);
        else if ((state == DrawingCropRect || state == MovingCropEdges) && m_savedCropRect)
            m_model->setValue(EditClipRect, *m_savedCropRect);
        setInteractionState(Idle);
        event->accept();
    }
    PlanScene::keyPressEvent(event);
}

QPointF EditBackgroundElementScene::clampToScene(const QPointF& point) const
{
    const QRectF rect = sceneRect();
    return QPointF(std::max(std::min(point.x(), rect.width()), 0.0),
                   std::max(std::min(point.y(), rect.height()), 0.0));
}

void EditBackgroundElementScene::setCropFromPoints(const QPointF& p, const QPointF& q)
{
    const QRectF spanned = QRectF(p, q).normalized();
    const int left = int(std::floor(spanned.left()));
    const int top = int(std::floor(spanned.top()));
    const int right = int(std::ceil(spanned.right()));
    const int bottom = int(std::ceil(spanned.bottom()));
    m_model->setValue(EditClipRect, QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

void EditBackgroundElementScene::detectHover(const QPointF& point, const QTransform& viewTransform)
{
    const double scale = viewTransform.m11() != 0 ? viewTransform.m11() : 1.0;
    const double t = 3.0 / scale;
    const QRect crop = m_clipItem->clipRect();
    const double l = crop.left();
    const double tp = crop.top();
    const double r = crop.left() + crop.width();
    const double b = crop.top() + crop.height();
    const double x = point.x();
    const double y = point.y();
    const bool inWidth = l - t <= x && x <= r + t;
    const bool inHeight = tp - t <= y && y <= b + t;
    int edges = 0;
    if (std::abs(x - r) <= t && inHeight)
        edges |= RightEdge;
    else if (std::abs(x - l) <= t && inHeight)
        edges |= LeftEdge;
    if (std::abs(y - b) <= t && inWidth)
        edges |= BottomEdge;
    else if (std::abs(y - tp) <= t && inWidth)
        edges |= TopEdge;
    if (edges == m_hoveredEdges)
        return;
    m_hoveredEdges = edges;
    updateCursor();
}

void EditBackgroundElementScene::updateScaleItemVisibility()
{
    bool visible = false;
    if (m_mode == ScaleMode) {
        const QLineF line = m_scaleItem->line();
        if (pointsDiffer(line.p1(), line.p2()))
            visible = true;
        else
            visible = interactionState() == DrawingScaleLine;
    }
    m_scaleItem->setVisible(visible);
}

void EditBackgroundElementScene::updateCursor()
{
    if (m_mode != CropMode) {
        unsetCursor();
        return;
    }
    switch (m_hoveredEdges) {
    case TopEdge:
    case BottomEdge:
        setCursor(Qt::SizeVerCursor);
        break;
    case LeftEdge:
    case RightEdge:
        setCursor(Qt::SizeHorCursor);
        break;
    case TopEdge | LeftEdge:
    case BottomEdge | RightEdge:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case BottomEdge | LeftEdge:
    case TopEdge | RightEdge:
        setCursor(Qt::SizeBDiagCursor);
        break;
    default:
        unsetCursor();
        break;
    }
}
