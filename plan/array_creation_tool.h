// The canvas tool with which a fixture array is laid out on the plan. The plan scene creates it
// once with the engine and itself and keeps it for its own life; while the scene is in its
// array-creation mode it hands the tool its pointer events and foreground drawing. This holds
// the tool's place and its validity checks; the layout, drawing and undo parts join it later.
#pragma once

#include "commands/fixture_array.h"

#include "archive/object_base.h"

#include <QObject>

class AbstractPropertyModel;
class PlanScene;
class QGraphicsSceneMouseEvent;
class QPainter;
class QPalette;
class QVariant;
class TovikAppEngine;

class ArrayCreationTool : public QObject
{
    Q_OBJECT
public:
    ArrayCreationTool(TovikAppEngine& engine, PlanScene& scene, QObject* parent = nullptr);
    ~ArrayCreationTool() override;

    TovikAppEngine& engine() const { return m_engine; }
    PlanScene& scene() const { return m_scene; }

    // The canvas's calls while the array painter runs; they do nothing until the tool lays out
    // arrays.
    void start(Archive::ObjectId spaceId);
    void mousePress(QGraphicsSceneMouseEvent* event);
    void mouseMove(QGraphicsSceneMouseEvent* event);
    void mouseRelease(QGraphicsSceneMouseEvent* event);
    void pointerLeft();
    void setLevelOfDetail(double levelOfDetail);
    void paint(QPainter* painter, const QPalette& palette);

    // The rule by which a candidate value of a property key is accepted (FixtureArray's).
    static bool isValidPropertyValue(const AbstractPropertyModel& model, int key,
                                     const QVariant& value);
    static bool isValidDirection(const AbstractPropertyModel& model, int direction);
    static bool areValidPropertyValues(const AbstractPropertyModel& model,
                                       const PropertyChangeMap& values);

private:
    TovikAppEngine& m_engine;
    PlanScene& m_scene;
};
