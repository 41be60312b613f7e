#include "zelkor_widgets/clear_undo_stack_event.h"

ClearUndoStackEvent::ClearUndoStackEvent() : QEvent(type()) {}

QEvent::Type ClearUndoStackEvent::type()
{
    static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
    return registered;
}
