#include "zelkor_widgets/graphics_scene_leave_event.h"

GraphicsSceneLeaveEvent::GraphicsSceneLeaveEvent(QWidget* view) : QEvent(type()), m_view(view) {}

QEvent::Type GraphicsSceneLeaveEvent::type()
{
    static const QEvent::Type registered = QEvent::Type(QEvent::registerEventType());
    return registered;
}
