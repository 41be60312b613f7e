// A mode-machine transition that fires on its event type only while a given sibling state is
// active at the moment the event is tested (Escape stops the simulation only when no painter
// is open).
#pragma once

#include "zelkor_core/state_machine_event_transition.h"

class QAbstractState;

class ActiveSiblingEventTransition : public StateMachineEventTransition
{
public:
    ActiveSiblingEventTransition(QEvent::Type type, QAbstractState* sibling);

protected:
    bool eventTest(QEvent* event) override;

private:
    QAbstractState* m_sibling;
};
