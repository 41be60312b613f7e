// The canvas tool with which a fixture array is laid out on the plan. The plan scene creates it
// once with the engine and itself and keeps it for its own life; while the scene is in its
// array-creation mode it hands the tool its pointer events and foreground drawing. The tool
// keeps the two layout interfaces (grid and circle) attached to the array tool's property model
// by shape, the drawing data, the dimension labels, the painter and the tool's undo history.
#pragma once

#include "commands/fixture_array.h"

#include "archive/object_base.h"

#include <QObject>
#include <QRectF>

#include <memory>

class AbstractPropertyModel;
class ArrayCreationToolInterface;
class ArrayCreationToolLabels;
class ArrayCreationToolModelAccess;
class ArrayCreationToolPainter;
class ArrayCreationToolUndoFramework;
class ArrayRotationHandle;
class CircularArrayCreationToolInterface;
class PlanScene;
class QGraphicsSceneMouseEvent;
class QPainter;
class QPalette;
class QVariant;
class RectangularArrayCreationToolInterface;
class TovikAppEngine;
struct ArrayPreview;

class ArrayCreationTool : public QObject
{
    Q_OBJECT
public:
    ArrayCreationTool(TovikAppEngine& engine, PlanScene& scene, QObject* parent = nullptr);
    ~ArrayCreationTool() override;

    TovikAppEngine& engine() const { return m_engine; }
    PlanScene& scene() const { return m_scene; }

    // Sets the space; with a fixture painter anchor, the centre there and the creation drag.
    void start(Archive::ObjectId spaceId);
    void mousePress(QGraphicsSceneMouseEvent* event);
    void mouseMove(QGraphicsSceneMouseEvent* event);
    void mouseRelease(QGraphicsSceneMouseEvent* event);
    void pointerLeft();
    void setLevelOfDetail(double levelOfDetail);
    void paint(QPainter* painter, const QPalette& palette);

    // 1 selects the circle, any other value the grid.
    void setShape(int shape);

    ArrayCreationToolInterface* currentInterface() const { return m_current; }
    RectangularArrayCreationToolInterface& rectangularInterface() const { return *m_rectangular; }
    CircularArrayCreationToolInterface& circularInterface() const { return *m_circular; }
    ArrayCreationToolUndoFramework& undoFramework() const { return *m_undoFramework; }
    ArrayCreationToolLabels& labels() const { return *m_labels; }
    ArrayCreationToolPainter& painter() const { return *m_painter; }
    ArrayRotationHandle& rotationHandle() const { return *m_rotationHandle; }
    ArrayPreview& preview() const { return *m_preview; }

    // The rule by which a candidate value of a property key is accepted (FixtureArray's).
    static bool isValidPropertyValue(const AbstractPropertyModel& model, int key,
                                     const QVariant& value);
    static bool isValidDirection(const AbstractPropertyModel& model, int direction);
    static bool areValidPropertyValues(const AbstractPropertyModel& model,
                                       const PropertyChangeMap& values);

private slots:
    void onMultipleValuesChanged(const PropertyChangeMap& values);

private:
    void onRegionChanged(const QRect& region);
    void applyCursor();
    void connectStates();
    void invalidateScene();

    QRectF m_labelsArea;
    std::unique_ptr<ArrayCreationToolUndoFramework> m_undoFramework;
    ArrayCreationToolModelAccess* m_model;
    std::unique_ptr<RectangularArrayCreationToolInterface> m_rectangular;
    std::unique_ptr<CircularArrayCreationToolInterface> m_circular;
    TovikAppEngine& m_engine;
    PlanScene& m_scene;
    std::unique_ptr<ArrayPreview> m_preview;
    std::unique_ptr<ArrayRotationHandle> m_rotationHandle;
    std::unique_ptr<ArrayCreationToolLabels> m_labels;
    ArrayCreationToolInterface* m_current = nullptr;
    std::unique_ptr<ArrayCreationToolPainter> m_painter;
};
