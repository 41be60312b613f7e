// The overview inside a PlanMinimap: the whole scene scaled to fit, the part the main view shows
// outlined in red. A click or drag moves the main view there (through the transform
// controller's centre); Ctrl and the wheel zoom by whole notches.
#pragma once

#include <QGraphicsView>
#include <QPointer>

class PlanTransformController;

class PlanMinimapView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit PlanMinimapView(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void setScene(QGraphicsScene* scene);
    void setVisibleRect(const QRectF& rect);
    QRectF visibleRect() const { return m_visibleRect; }
    void setTransformController(PlanTransformController* controller);

protected:
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void centreAt(const QPoint& viewPosition);

    QPointer<PlanTransformController> m_controller;
    QRectF m_visibleRect;
};
