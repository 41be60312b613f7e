#include "arrange_background_element_scene.h"

#include "zelkor_core/containers/bitvector.h"
#include "zelkor_core/image_layer.h"
#include "zelkor_core/painting_helpers.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

ArrangeBackgroundElementScene::ArrangeBackgroundElementScene(BackgroundElementModel* model,
                                                             QObject* parent)
    : PlanScene(parent), m_model(model)
{
    setRubberBandEnabled(false);
    // A drag is recorded once, at the release.
    setMoveCommitInterval(0);
}

void ArrangeBackgroundElementScene::setCanvasSize(const QSize& size)
{
    m_canvasSize = QSizeF(size);
    const double width = size.width();
    const double height = size.height();
    setSceneRect(-2 * width, -2 * height, 5 * width, 5 * height);
    update(sceneRect());
}

QRectF ArrangeBackgroundElementScene::contentRect() const
{
    if (m_canvasSize.width() <= 0 || m_canvasSize.height() <= 0)
        return PlanScene::contentRect();
    QRectF content(QPointF(0, 0), m_canvasSize);
    const bitvector ids = m_model->allElementIds();
    for (auto bit = ids.find_first(); bit != bitvector::npos; bit = ids.find_next(bit))
        if (const auto found = m_model->layer(static_cast<Archive::ObjectId>(bit)))
            content |= found->rect();
    return content & sceneRect();
}

void ArrangeBackgroundElementScene::mousePress(QGraphicsSceneMouseEvent* event, int)
{
    if (event->button() != Qt::LeftButton)
        return;
    event->accept();
    using Model = BackgroundElementModel;
    const Archive::ObjectId id = m_model->elementAt(event->scenePos());
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (id == Archive::INVALID_OBJECT)
        m_pendingSelection.emplace(id, Model::Clear);
    else if (!m_model->isSelected(id))
        m_model->setSelection(id, ctrl ? Model::SelectionFlags(Model::Select)
                                       : Model::SelectionFlags(Model::Clear | Model::Select));
    else if (ctrl)
        m_model->setSelection(id, Model::Deselect);
    else
        m_pendingSelection.emplace(id, Model::Clear | Model::Select);
    if (id != Archive::INVALID_OBJECT && m_model->isSelected(id))
        beginMove(event);
}

void ArrangeBackgroundElementScene::mouseRelease(QGraphicsSceneMouseEvent*)
{
    if (!m_pendingSelection)
        return;
    const auto [id, flags] = *m_pendingSelection;
    m_pendingSelection.reset();
    m_model->setSelection(id, flags);
}

QRectF ArrangeBackgroundElementScene::movingItemsRect()
{
    m_pendingSelection.reset();
    return m_model->selectedRect();
}

bool ArrangeBackgroundElementScene::dragMoveBy(const QPointF& delta, Qt::KeyboardModifiers)
{
    QPointF step = delta;
    m_model->moveSelected(constrainDragDelta(step), false);
    return true;
}

bool ArrangeBackgroundElementScene::commitMove(const QPointF& offset, int, bool)
{
    m_model->moveSelected(offset, true);
    return true;
}

void ArrangeBackgroundElementScene::moveFinished()
{
    m_model->restoreSelected();
}

void ArrangeBackgroundElementScene::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
    if (event->key() == Qt::Key_Escape) {
        cancelMove();
        event->accept();
        return;
    }
    PlanScene::keyPressEvent(event);
}

void ArrangeBackgroundElementScene::drawForeground(QPainter* painter, const QRectF&)
{
    painter->save();
    const double lod =
        QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    painter->setBrush(Qt::NoBrush);

    const double frameWidth = scaledPixels(1.0) / lod;
    const QRectF canvas(QPointF(0, 0), m_canvasSize);
    painter->setPen(QPen(Qt::white, frameWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawRect(canvas);
    painter->setPen(QPen(Qt::black, frameWidth, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawRect(canvas);

    painter->setPen(
        QPen(Qt::red, scaledPixels(3.0) / lod, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const bitvector& selection = m_model->selection();
    for (auto bit = selection.find_first(); bit != bitvector::npos;
         bit = selection.find_next(bit)) {
        if (const auto layer = m_model->layer(static_cast<Archive::ObjectId>(bit)))
            painter->drawRect(layer->rect() & sceneRect());
    }
    painter->restore();
}
