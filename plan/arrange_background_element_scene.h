// The canvas on which the user arranges a canvas's background images: it paints them through the
// background model's layer compositor, frames the canvas area, outlines the selected images,
// selects by clicking and moves the selection by dragging, previewing on the layers and
// committing one undoable move at the release. The background model creates and owns it.
#pragma once

#include "archive/object_base.h"
#include "plan/background_element_model.h"
#include "zelkor_widgets/plan_scene.h"

#include <QSizeF>

#include <optional>
#include <utility>

class ArrangeBackgroundElementScene : public PlanScene
{
    Q_OBJECT

public:
    ArrangeBackgroundElementScene(BackgroundElementModel* model, QObject* parent = nullptr);

    // The scene rectangle leaves two canvas sizes of room on every side.
    void setCanvasSize(const QSize& size);
    QSizeF canvasSize() const { return m_canvasSize; }
    // What Zoom To Fit shows: the canvas and the images beside it, not the room around them.
    QRectF contentRect() const override;

protected:
    void mousePress(QGraphicsSceneMouseEvent* event, int clickCount) override;
    void mouseRelease(QGraphicsSceneMouseEvent* event) override;
    QRectF movingItemsRect() override;
    bool dragMoveBy(const QPointF& delta, Qt::KeyboardModifiers modifiers) override;
    bool commitMove(const QPointF& offset, int moveId, bool final) override;
    void moveFinished() override;
    void keyPressEvent(QKeyEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& exposed) override;

private:
    BackgroundElementModel* m_model;
    QSizeF m_canvasSize{-1, -1};
    // Applied at the release unless a drag starts first.
    std::optional<std::pair<Archive::ObjectId, BackgroundElementModel::SelectionFlags>>
        m_pendingSelection;
};
