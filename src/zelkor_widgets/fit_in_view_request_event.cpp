#include "zelkor_widgets/fit_in_view_request_event.h"

FitInViewRequestEvent::FitInViewRequestEvent(const QRectF& rect) : QEvent(type()), m_rect(rect) {}

QEvent::Type FitInViewRequestEvent::type()
{
    static const QEvent::Type registered = QEvent::Type(QEvent::registerEventType());
    return registered;
}
