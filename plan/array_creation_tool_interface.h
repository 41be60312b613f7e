// The geometry of laying out a fixture array on the plan, one derived class per shape. An
// interface keeps no copy of the array: it reads every parameter from the tool's property model
// and turns the pointer gestures of the array creation tool (create by dragging, move the body,
// resize by an edge, turn the knob) into new property values. It also keeps the drawing data the
// tool's painter shows (outline, rotation handle, resize cursor) and reports the scene area
// that must be repainted.
#pragma once

#include "plan/abstract_property_view.h"

#include "commands/fixture_array.h"

#include <QPointF>
#include <QRect>

class ArrayCreationToolModelAccess;
class ArrayCreationToolUndoFramework;
class ArrayRotationHandle;
class QGraphicsSceneMouseEvent;
class TovikAppEngine;
struct ArrayPreview;

class ArrayCreationToolInterface : public AbstractPropertyView
{
    Q_OBJECT
public:
    enum Mode { Creating = 0, Idle = 1, Moving = 2, Resizing = 3, Rotating = 4 };

    ArrayCreationToolInterface(TovikAppEngine& engine, ArrayPreview& preview,
                               ArrayRotationHandle& rotationHandle,
                               ArrayCreationToolUndoFramework& undoFramework,
                               QObject* parent = nullptr);

    // Attaches the array tool's model (null detaches); every batch of changes also recomputes
    // the geometry.
    void setModel(ArrayCreationToolModelAccess* model);
    ArrayCreationToolModelAccess* modelAccess() const { return m_access; }

    int mode() const { return m_mode; }
    QRect region() const { return m_region; }
    double scale() const { return m_scale; }
    // Device pixels per scene unit.
    void setScale(double scale);
    int cursorShape() const { return m_cursorShape; }
    bool isCursorSet() const { return m_cursorSet; }
    int activeHandle() const { return m_activeHandle; }

    // Starts the creation drag at the scene point.
    void begin(const QPointF& point);
    void mousePress(QGraphicsSceneMouseEvent* event);
    void mouseMove(QGraphicsSceneMouseEvent* event);
    void mouseRelease(QGraphicsSceneMouseEvent* event);
    void leave();
    // Ends the creation drag (with its initialise step) before the mode changes.
    void setMode(int mode);
    void hover(const QPointF& point);

    virtual void updateGeometry() = 0;
    // Edge flags of the resize handle under the scene point, 0 for none.
    virtual int handleAt(const QPointF& point) const = 0;
    virtual bool contains(const QPointF& point) const = 0;

signals:
    void regionChanged(const QRect& rect);

protected:
    void propertyValueChanged(int key, const QVariant& value) override;

    virtual void beginCreate(const QPointF& point);
    virtual void dragCreate(const QPointF& point) = 0;
    virtual void dragResize(const QPointF& point) = 0;
    virtual void showResizeCursor(const QPointF& point, int edges) = 0;

    void updateRotationHandle();
    void hideResizeCursor();
    void moveArray(const QPointF& point);
    void rotateTowards(const QPointF& point, Qt::KeyboardModifiers modifiers);
    // The model's current value; invalid without a model.
    QVariant value(int key) const;
    QPointF centre() const;
    // Reports the area with the stored region and stores it in its place.
    void reportRegion(const QRect& area);
    // Emits the area that the resize cursor covered before and covers now.
    void reportCursorMove(const QRectF& before);
    void setCursor(int shape);
    void clearCursor();
    void setFixturePreviewVisible(bool visible);

    ArrayPreview& preview() const { return m_preview; }
    ArrayRotationHandle& rotationHandle() const { return m_rotationHandle; }

private slots:
    void onMultipleValuesChanged();

private:
    int m_mode = Idle;
    QRect m_region;
    double m_scale = 1.0;
    QPointF m_grabOffset;
    int m_activeHandle = 0;
    int m_cursorShape = Qt::ArrowCursor;
    bool m_cursorSet = false;
    TovikAppEngine& m_engine;
    ArrayPreview& m_preview;
    ArrayRotationHandle& m_rotationHandle;
    ArrayCreationToolUndoFramework& m_undoFramework;
    ArrayCreationToolModelAccess* m_access = nullptr;
};
