#include "appengine/confirmed_event_transition.h"

ConfirmedEventTransition::ConfirmedEventTransition(QEvent::Type type,
                                                   std::function<bool()> confirmation)
    : m_type(type), m_confirmation(std::move(confirmation))
{
}

bool ConfirmedEventTransition::eventTest(QEvent* event)
{
    return event && event->type() == m_type && m_confirmation();
}

void ConfirmedEventTransition::onTransition(QEvent*) {}
