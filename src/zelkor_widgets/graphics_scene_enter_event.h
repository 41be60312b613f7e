// Sent by a canvas view to its scene when the pointer enters the viewport (or a scene is set while
// the pointer is over the view), with the pointer's scene position.
#pragma once

#include <QEvent>
#include <QPointF>

class QWidget;

class GraphicsSceneEnterEvent : public QEvent
{
public:
    GraphicsSceneEnterEvent(QWidget* view, const QPointF& scenePos);

    // Registered on first use.
    static QEvent::Type type();

    QWidget* view() const { return m_view; }
    QPointF scenePos() const { return m_scenePos; }

private:
    QWidget* m_view;
    QPointF m_scenePos;
};
