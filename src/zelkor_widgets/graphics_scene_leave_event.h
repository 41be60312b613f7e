// Sent by a canvas view to its scene when the pointer leaves the viewport, or to the old scene
// when the scene is replaced under the pointer.
#pragma once

#include <QEvent>

class QWidget;

class GraphicsSceneLeaveEvent : public QEvent
{
public:
    explicit GraphicsSceneLeaveEvent(QWidget* view);

    // Registered on first use.
    static QEvent::Type type();

    QWidget* view() const { return m_view; }

private:
    QWidget* m_view;
};
