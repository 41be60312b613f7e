#include "widgets/util/helper/hide_helper_event.h"

HideHelperEvent::HideHelperEvent() : QEvent(type()) {}

QEvent::Type HideHelperEvent::type()
{
    static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
    return registered;
}
