// The base of the painters that place one kind of object on the plan by clicking or dropping,
// and that move or copy an existing object of that kind by dragging it. It follows its state of
// the user-interface machine, keeps a half-transparent preview under the pointer, tracks the
// space under it and turns a click into a creation at the clicked location; Ctrl held keeps the
// painter open for several placements, and its release then ends it.
#pragma once

#include "plan/canvas_tools.h"

#include "model/space_location.h"

#include <QObject>

class QAbstractState;
class QGraphicsItem;
class TovikAppEngine;

class ItemPainter : public QObject, public ItemPainterCanvasTool
{
    Q_OBJECT
public:
    // The preview is the subclass's member, built hidden; the subclass adds it to the plan
    // scene when it has something to show. Whenever the painter shows or moves it, it gives it
    // opacity 0.5 and the largest finite z.
    ItemPainter(TovikAppEngine& engine, QAbstractState* state, QGraphicsItem* preview,
                QObject* parent = nullptr);
    ~ItemPainter() override;

    // Follows the state's entry and exit; for painters made before the state machine.
    void attachState(QAbstractState* state);

    // Ends the move of an existing object: resets the moving id, takes the preview away and
    // posts the finish-moving event.
    virtual void finishMoving() = 0;
    // Whether a moved object may be dropped where the preview now is.
    virtual bool canDrop() const = 0;
    // Gives the preview the look of the space under it.
    virtual void applySpaceColour(std::uint32_t colour) = 0;
    virtual void createAt(const SpaceLocation& location, bool finishAfterCreate) = 0;
    virtual void copyTo(const SpaceLocation& location) = 0;
    virtual void moveTo(const SpaceLocation& location) = 0;
    // Ends the painter: ends a move under way (finishMoving), takes the preview away and posts
    // the deactivate event.
    void finish() override = 0;

    void trackPointer(const QPointF& point, Qt::KeyboardModifiers modifiers);
    void click(const QPointF& point, Qt::KeyboardModifiers modifiers) override;
    void release(const QPointF& point, Qt::KeyboardModifiers modifiers) override;
    // The snapped point in the innermost space under it; space -1 keeps the scene point.
    SpaceLocation locationAt(const QPointF& point, Qt::KeyboardModifiers modifiers) const;
    void setPreviewVisible(bool visible);
    bool hasSpace() const { return m_currentSpaceId != -1; }
    void refreshSpaceColour();
    void setFinishAfterCreate(bool finishAfterCreate);

    int currentSpaceId() const { return m_currentSpaceId; }
    bool finishesAfterCreate() const { return m_finishAfterCreate; }
    bool isFinishPending() const { return m_finishPending; }

    // ItemPainterCanvasTool
    void movePreview(const QPointF& point, Qt::KeyboardModifiers modifiers) override;
    void showPreview(bool shown) override;
    bool hasTargetSpace() const override;

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    TovikAppEngine& engine() const { return m_engine; }
    QGraphicsItem* preview() const { return m_preview; }
    // Puts the preview on the engine's plan, or takes it off and hides it.
    void placePreview(bool onPlan);

private:
    void onStateEntered();
    void onStateExited();
    std::uint32_t spaceColour(int spaceId) const;

    TovikAppEngine& m_engine;
    int m_currentSpaceId = -1;
    QGraphicsItem* m_preview;
    bool m_finishAfterCreate = false;
    bool m_finishPending = false;
};
