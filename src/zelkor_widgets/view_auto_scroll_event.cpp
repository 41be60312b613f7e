#include "zelkor_widgets/view_auto_scroll_event.h"

ViewAutoScrollEvent::ViewAutoScrollEvent(const QPointF& offset) : QEvent(type()), m_offset(offset)
{
}

QEvent::Type ViewAutoScrollEvent::type()
{
    static const QEvent::Type registered = QEvent::Type(QEvent::registerEventType());
    return registered;
}
