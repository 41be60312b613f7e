#include "zelkor_core/state_machine_event_transition.h"

StateMachineEventTransition::StateMachineEventTransition(QEvent::Type type)
    : QAbstractTransition(nullptr), m_type(type)
{
}

bool StateMachineEventTransition::eventTest(QEvent* event)
{
    return event && event->type() == m_type;
}

void StateMachineEventTransition::onTransition(QEvent*) {}
