#include "plan/array_creation_tool.h"

ArrayCreationTool::ArrayCreationTool(TovikAppEngine& engine, PlanScene& scene, QObject* parent)
    : QObject(parent), m_engine(engine), m_scene(scene)
{
    registerFixtureArrayMetaTypes();
}

ArrayCreationTool::~ArrayCreationTool() = default;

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

void ArrayCreationTool::start(Archive::ObjectId) {}

void ArrayCreationTool::mousePress(QGraphicsSceneMouseEvent*) {}

void ArrayCreationTool::mouseMove(QGraphicsSceneMouseEvent*) {}

void ArrayCreationTool::mouseRelease(QGraphicsSceneMouseEvent*) {}

void ArrayCreationTool::pointerLeft() {}

void ArrayCreationTool::setLevelOfDetail(double) {}

void ArrayCreationTool::paint(QPainter*, const QPalette&) {}
