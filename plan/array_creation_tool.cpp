#include "plan/array_creation_tool.h"

#include "plan/array_creation_tool_labels.h"
#include "plan/array_creation_tool_model_access.h"
#include "plan/array_creation_tool_painter.h"
#include "plan/array_creation_tool_undo_framework.h"
#include "plan/array_preview.h"
#include "plan/array_rotation_handle.h"
#include "plan/canvas_tools.h"
#include "plan/circular_array_creation_tool_interface.h"
#include "plan/rectangular_array_creation_tool_interface.h"

#include "commands/fixture_array_property_target.h"

#include "appengine/fixture_array_painter_state.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"

#include "zelkor_core/zelkor_state.h"
#include "zelkor_widgets/abstract_property_model.h"
#include "zelkor_widgets/plan_scene.h"
#include "zelkor_widgets/plan_tool_tip.h"

#include <QGraphicsSceneMouseEvent>

ArrayCreationTool::ArrayCreationTool(TovikAppEngine& engine, PlanScene& scene, QObject* parent)
    : QObject(parent), m_undoFramework(std::make_unique<ArrayCreationToolUndoFramework>(engine)),
      m_model(ArrayCreationToolModelAccess::of(engine)), m_engine(engine), m_scene(scene),
      m_preview(std::make_unique<ArrayPreview>()),
      m_rotationHandle(std::make_unique<ArrayRotationHandle>())
{
    registerFixtureArrayMetaTypes();
    m_rectangular = std::make_unique<RectangularArrayCreationToolInterface>(
        engine, *m_preview, *m_rotationHandle, *m_undoFramework);
    m_circular = std::make_unique<CircularArrayCreationToolInterface>(
        engine, *m_preview, *m_rotationHandle, *m_undoFramework);
    m_labels = std::make_unique<ArrayCreationToolLabels>(engine, scene, m_model);
    connect(m_rectangular.get(), &RectangularArrayCreationToolInterface::rectChanged, this,
            [this](const QRectF& rect) { m_labels->placeAround(rect); });
    if (m_model) {
        m_model->setUndoFramework(m_undoFramework.get());
        AbstractPropertyModel& model = m_model->propertyModel();
        connect(&model, &AbstractPropertyModel::valueChanged, this,
                [this](int key, const QVariant& value) {
                    m_labels->onPropertyValueChanged(key, value);
                });
        connect(&model, SIGNAL(multipleValuesChanged(PropertyChangeMap)), this,
                SLOT(onMultipleValuesChanged(PropertyChangeMap)));
        setShape(model.value(FixtureArray::ShapeKey).toInt());
    } else {
        setShape(FixtureArray::Rectangle);
    }
    m_painter = std::make_unique<ArrayCreationToolPainter>(*m_preview, *m_rotationHandle, engine);
    connectStates();
}

ArrayCreationTool::~ArrayCreationTool()
{
    m_painter.reset();
    m_labels.reset();
    m_rotationHandle.reset();
    m_circular.reset();
    m_rectangular.reset();
    if (m_model)
        m_model->setUndoFramework(nullptr);
    m_undoFramework.reset();
    m_preview.reset();
}

void ArrayCreationTool::connectStates()
{
    TovikStateMachine& machine = m_engine.stateMachine();
    if (ZelkorState* rectangle = machine.rectangularFixtureArrayPainter())
        connect(rectangle, &QState::entered, this, [this] {
            setShape(FixtureArray::Rectangle);
            m_labels->setVisible(true);
        });
    if (ZelkorState* circle = machine.circularFixtureArrayPainter())
        connect(circle, &QState::entered, this, [this] {
            m_labelsArea = QRectF();
            m_labels->setVisible(false);
            setShape(FixtureArray::Circle);
        });
    if (FixtureArrayPainterState* painter = machine.fixtureArrayPainter())
        connect(painter, &QState::exited, this, [this] {
            m_labels->setVisible(false);
            invalidateScene();
        });
}

void ArrayCreationTool::onMultipleValuesChanged(const PropertyChangeMap& values)
{
    for (const auto& [key, value] : values)
        m_labels->onPropertyValueChanged(key, value);
}

void ArrayCreationTool::invalidateScene()
{
    m_scene.invalidate(m_scene.sceneRect(), QGraphicsScene::AllLayers);
}

void ArrayCreationTool::setShape(int shape)
{
    invalidateScene();
    if (m_current)
        disconnect(m_current, &ArrayCreationToolInterface::regionChanged, this, nullptr);
    ArrayCreationToolInterface* selected = nullptr;
    if (shape == FixtureArray::Circle) {
        selected = m_circular.get();
        m_rectangular->setModel(nullptr);
    } else {
        selected = m_rectangular.get();
        if (shape == FixtureArray::Rectangle)
            m_circular->setModel(nullptr);
    }
    selected->setModel(m_model);
    m_current = selected;
    connect(m_current, &ArrayCreationToolInterface::regionChanged, this,
            &ArrayCreationTool::onRegionChanged);
}

void ArrayCreationTool::start(Archive::ObjectId spaceId)
{
    // Both values are the tool's starting point, outside the tool's history.
    FixtureArrayPropertyTarget* target = FixtureArrayPropertyTarget::of(m_engine);
    if (!target)
        return;
    target->applyValue(FixtureArray::SpaceKey, int(spaceId));
    FixturePainterCanvasTool* painter = FixturePainterCanvasTool::of(m_engine);
    QPointF anchor;
    if (!painter || !painter->pendingPlacement(anchor))
        return;
    target->applyValue(FixtureArray::GlobalPositionKey, QPointF(anchor.toPoint()));
    m_current->begin(anchor);
}

void ArrayCreationTool::mousePress(QGraphicsSceneMouseEvent* event)
{
    m_current->mousePress(event);
    applyCursor();
}

void ArrayCreationTool::mouseMove(QGraphicsSceneMouseEvent* event)
{
    m_current->mouseMove(event);
    applyCursor();
}

void ArrayCreationTool::mouseRelease(QGraphicsSceneMouseEvent* event)
{
    m_current->mouseRelease(event);
    applyCursor();
}

void ArrayCreationTool::pointerLeft()
{
    m_current->leave();
}

void ArrayCreationTool::applyCursor()
{
    if (m_current->isCursorSet())
        m_scene.setCursor(QCursor(Qt::CursorShape(m_current->cursorShape())));
    else
        m_scene.unsetCursor();
}

void ArrayCreationTool::setLevelOfDetail(double levelOfDetail)
{
    if (!(levelOfDetail > 0))
        return;
    m_current->setScale(levelOfDetail);
    m_preview->resizeCursor.setScale(levelOfDetail);
    m_rotationHandle->setScale(levelOfDetail);
}

void ArrayCreationTool::paint(QPainter* painter, const QPalette& palette)
{
    if (!painter)
        return;
    // A scroll or a zoom since the labels were placed moves them in again where they would
    // cross the view's edge.
    m_labels->followView();
    m_painter->paint(*painter, palette);
    // A label moved in from the view's edge lies over the grid, which is drawn over the items.
    m_labels->paintMovedIn(*painter);
}

void ArrayCreationTool::onRegionChanged(const QRect& region)
{
    QRectF area(region);
    if (m_labels->isVisible()) {
        const QRectF labels = m_labels->sceneBoundingRect();
        area = area.united(labels).united(m_labelsArea);
        m_labelsArea = labels;
    }
    m_scene.invalidate(area, QGraphicsScene::AllLayers);
}

bool ArrayCreationTool::isValidPropertyValue(const AbstractPropertyModel& model, int key,
                                             const QVariant& value)
{
    return FixtureArray::isValidPropertyValue(model, key, value);
}

bool ArrayCreationTool::isValidDirection(const AbstractPropertyModel& model, int direction)
{
    return FixtureArray::isValidDirection(model, direction);
}

bool ArrayCreationTool::areValidPropertyValues(const AbstractPropertyModel& model,
                                               const PropertyChangeMap& values)
{
    return FixtureArray::areValidPropertyValues(model, values);
}
