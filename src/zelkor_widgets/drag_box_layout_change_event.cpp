#include "zelkor_widgets/drag_box_layout_change_event.h"

DragBoxLayoutChangeEvent::DragBoxLayoutChangeEvent(int change)
    : QEvent(eventType()), m_change(change)
{
}

QEvent::Type DragBoxLayoutChangeEvent::eventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}
