#include "widgets/util/helper/show_helper_event.h"

ShowHelperEvent::ShowHelperEvent() : QEvent(type()) {}

QEvent::Type ShowHelperEvent::type()
{
    static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
    return registered;
}
