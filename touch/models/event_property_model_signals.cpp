#include "touch/models/event_property_model_signals.h"

namespace Touch {

EventPropertyModelSignals::EventPropertyModelSignals(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<Scheduling::TimeType>();
    qRegisterMetaType<Scheduling::AstroType>();
    qRegisterMetaType<Scheduling::EventEndType>();
    qRegisterMetaType<Scheduling::RecurrenceType>();
    qRegisterMetaType<Scheduling::RecurrenceEndType>();
    qRegisterMetaType<std::chrono::minutes>();
}

} // namespace Touch
