// A state-machine transition that fires on one registered custom event type; mode changes are
// requested by posting such events to the machine.
#pragma once

#include <QAbstractTransition>
#include <QEvent>

class StateMachineEventTransition : public QAbstractTransition
{
public:
    // The owner sets the target state and adds the transition to its source state.
    explicit StateMachineEventTransition(QEvent::Type type);

    QEvent::Type eventType() const { return m_type; }

protected:
    bool eventTest(QEvent* event) override;
    void onTransition(QEvent* event) override;

private:
    QEvent::Type m_type;
};
