#include "appengine/active_sibling_event_transition.h"

#include <QAbstractState>

ActiveSiblingEventTransition::ActiveSiblingEventTransition(QEvent::Type type,
                                                           QAbstractState* sibling)
    : StateMachineEventTransition(type), m_sibling(sibling)
{
}

bool ActiveSiblingEventTransition::eventTest(QEvent* event)
{
    return StateMachineEventTransition::eventTest(event) && m_sibling && m_sibling->active();
}
