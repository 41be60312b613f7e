#include "plan/array_creation_tool_interface.h"

#include "plan/array_creation_tool_model_access.h"
#include "plan/array_creation_tool_undo_framework.h"
#include "plan/array_preview.h"
#include "plan/array_rotation_handle.h"
#include "plan/canvas_tools.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>

#include <cmath>

ArrayCreationToolInterface::ArrayCreationToolInterface(
    TovikAppEngine& engine, ArrayPreview& preview, ArrayRotationHandle& rotationHandle,
    ArrayCreationToolUndoFramework& undoFramework, QObject* parent)
    : AbstractPropertyView(parent), m_engine(engine), m_preview(preview),
      m_rotationHandle(rotationHandle), m_undoFramework(undoFramework)
{
}

void ArrayCreationToolInterface::setModel(ArrayCreationToolModelAccess* model)
{
    if (model == m_access)
        return;
    if (m_access)
        disconnect(&m_access->propertyModel(), SIGNAL(multipleValuesChanged(PropertyChangeMap)),
                   this, SLOT(onMultipleValuesChanged()));
    m_access = model;
    AbstractPropertyView::setModel(model ? &model->propertyModel() : nullptr);
    if (model)
        connect(&model->propertyModel(), SIGNAL(multipleValuesChanged(PropertyChangeMap)), this,
                SLOT(onMultipleValuesChanged()));
}

void ArrayCreationToolInterface::onMultipleValuesChanged()
{
    updateRotationHandle();
    updateGeometry();
}

void ArrayCreationToolInterface::setScale(double scale)
{
    if (scale > 0)
        m_scale = scale;
}

void ArrayCreationToolInterface::propertyValueChanged(int, const QVariant&)
{
    updateRotationHandle();
    updateGeometry();
}

QVariant ArrayCreationToolInterface::value(int key) const
{
    const AbstractPropertyModel* current = model();
    return current ? current->value(key) : QVariant();
}

QPointF ArrayCreationToolInterface::centre() const
{
    return value(FixtureArray::GlobalPositionKey).toPointF();
}

void ArrayCreationToolInterface::updateRotationHandle()
{
    m_rotationHandle.moveTo(value(FixtureArray::GlobalPositionKey).toPoint());
    m_rotationHandle.setAngle(value(FixtureArray::AngleKey).toDouble());
}

void ArrayCreationToolInterface::reportRegion(const QRect& area)
{
    emit regionChanged(area.united(m_region));
    m_region = area;
}

void ArrayCreationToolInterface::reportCursorMove(const QRectF& before)
{
    emit regionChanged(before.united(m_preview.resizeCursor.boundingRect()).toRect());
}

void ArrayCreationToolInterface::setCursor(int shape)
{
    m_cursorShape = shape;
    m_cursorSet = true;
}

void ArrayCreationToolInterface::clearCursor()
{
    m_cursorSet = false;
}

void ArrayCreationToolInterface::setFixturePreviewVisible(bool visible)
{
    if (FixturePainterCanvasTool* painter = FixturePainterCanvasTool::of(m_engine))
        painter->showPreview(visible);
}

void ArrayCreationToolInterface::beginCreate(const QPointF&) {}

void ArrayCreationToolInterface::begin(const QPointF& point)
{
    setFixturePreviewVisible(false);
    setMode(Creating);
    beginCreate(point);
    setCursor(Qt::BlankCursor);
    showResizeCursor(point, 15);
    updateRotationHandle();
}

void ArrayCreationToolInterface::mousePress(QGraphicsSceneMouseEvent* event)
{
    if (m_mode != Idle)
        return;
    const QPointF at = event->scenePos();
    if (m_rotationHandle.knobContains(at)) {
        setMode(Rotating);
        setCursor(Qt::ClosedHandCursor);
    } else if (const int edges = handleAt(at)) {
        m_activeHandle = edges;
        m_grabOffset = at - centre();
        setMode(Resizing);
    } else if (contains(event->buttonDownScenePos(Qt::LeftButton))) {
        m_grabOffset = at - centre();
        setMode(Moving);
    } else {
        m_undoFramework.commitAndComplete();
    }
}

void ArrayCreationToolInterface::mouseMove(QGraphicsSceneMouseEvent* event)
{
    const QPointF at = event->scenePos();
    switch (m_mode) {
    case Creating:
        dragCreate(at);
        break;
    case Idle:
        hover(at);
        break;
    case Moving:
        moveArray(at);
        break;
    case Resizing:
        dragResize(at);
        showResizeCursor(at, m_activeHandle);
        break;
    case Rotating:
        rotateTowards(at, event->modifiers());
        break;
    default:
        break;
    }
}

void ArrayCreationToolInterface::mouseRelease(QGraphicsSceneMouseEvent* event)
{
    m_grabOffset = QPointF();
    setMode(Idle);
    hover(event->scenePos());
}

void ArrayCreationToolInterface::leave()
{
    setMode(Idle);
    // The drawn resize arrow stands in for the pointer; with the pointer gone it would stay on
    // the plan where the pointer left it.
    hideResizeCursor();
}

void ArrayCreationToolInterface::setMode(int mode)
{
    // The creation drag ends only here, so every creation drag leaves exactly one step.
    if (m_mode == Creating)
        m_undoFramework.pushInitialise();
    m_mode = mode;
}

void ArrayCreationToolInterface::hover(const QPointF& point)
{
    if (m_rotationHandle.knobContains(point)) {
        hideResizeCursor();
        setCursor(Qt::OpenHandCursor);
    } else if (const int edges = handleAt(point)) {
        setCursor(Qt::BlankCursor);
        showResizeCursor(point, edges);
    } else if (contains(point)) {
        hideResizeCursor();
        setCursor(Qt::SizeAllCursor);
    } else {
        hideResizeCursor();
        clearCursor();
        if (FixturePainterCanvasTool* painter = FixturePainterCanvasTool::of(m_engine)) {
            painter->showPreview(true);
            painter->movePreview(point, QApplication::keyboardModifiers());
        }
        return;
    }
    setFixturePreviewVisible(false);
}

void ArrayCreationToolInterface::hideResizeCursor()
{
    ResizeCursor& cursor = m_preview.resizeCursor;
    if (!cursor.isVisible())
        return;
    cursor.setVisible(false);
    emit regionChanged(cursor.boundingRect().toRect());
}

void ArrayCreationToolInterface::moveArray(const QPointF& point)
{
    const QPointF delta = (point - m_grabOffset) - centre();
    offsetValue(FixtureArray::LocalPositionKey, delta);
}

void ArrayCreationToolInterface::rotateTowards(const QPointF& point,
                                               Qt::KeyboardModifiers modifiers)
{
    const QPointF pivot = value(FixtureArray::GlobalPositionKey).toPoint();
    // 0 straight above the centre, growing clockwise on the screen.
    double angle = std::atan2(point.x() - pivot.x(), -(point.y() - pivot.y())) * 57.2957763671875;
    if (!(modifiers & Qt::ShiftModifier))
        angle = std::floor(angle / 5 + 0.5) * 5;
    while (angle < 0)
        angle += 360;
    while (angle >= 360)
        angle -= 360;
    setValue(FixtureArray::AngleKey, QVariant::fromValue(std::uint16_t(angle)));
}
