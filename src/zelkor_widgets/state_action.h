// A checkable action tied to one state of a state machine: toggling it posts an event to the
// machine, and the machine entering or leaving the state checks or unchecks it without posting
// again. Tool-bar buttons for the user-interface modes are such actions.
#pragma once

#include <QAction>
#include <QEvent>

class QAbstractState;

class StateAction : public QAction
{
    Q_OBJECT
public:
    // The state is watched, not owned.
    StateAction(QAbstractState* state, QObject* parent = nullptr);

    // The event types posted when the action becomes checked and unchecked (0: none). The action
    // is checkable exactly when the unchecked type is not 0.
    void setEventTypes(QEvent::Type checkedType, QEvent::Type uncheckedType);

    QAbstractState* state() const { return m_state; }
    QEvent::Type checkedEventType() const { return m_checkedType; }
    QEvent::Type uncheckedEventType() const { return m_uncheckedType; }

signals:
    // Emitted right before an event of that type is posted to the state's machine; nothing is
    // posted while the state has no running machine.
    void aboutToPostEvent(QEvent::Type type);

private:
    void postStateEvent(bool checked);
    void followState(bool active);

    QAbstractState* m_state;
    QEvent::Type m_checkedType = QEvent::Type(0);
    QEvent::Type m_uncheckedType = QEvent::Type(0);
    bool m_reacting = true;
};
