#include "zelkor_widgets/graphics_scene_enter_event.h"

GraphicsSceneEnterEvent::GraphicsSceneEnterEvent(QWidget* view, const QPointF& scenePos)
    : QEvent(type()), m_view(view), m_scenePos(scenePos)
{
}

QEvent::Type GraphicsSceneEnterEvent::type()
{
    static const QEvent::Type registered = QEvent::Type(QEvent::registerEventType());
    return registered;
}
