#include "state_action.h"

#include <QAbstractState>
#include <QStateMachine>

StateAction::StateAction(QAbstractState* state, QObject* parent) : QAction(parent), m_state(state)
{
    // Lets aboutToPostEvent reach receivers in other threads.
    static const int registered = qRegisterMetaType<QEvent::Type>("QEvent::Type");
    (void)registered;
    connect(this, &QAction::toggled, this, &StateAction::postStateEvent);
    if (m_state) {
        connect(m_state, &QAbstractState::entered, this, [this] { followState(true); });
        connect(m_state, &QAbstractState::exited, this, [this] { followState(false); });
    }
}

void StateAction::setEventTypes(QEvent::Type checkedType, QEvent::Type uncheckedType)
{
    m_checkedType = checkedType;
    m_uncheckedType = uncheckedType;
    setCheckable(uncheckedType != QEvent::Type(0));
}

void StateAction::postStateEvent(bool checked)
{
    if (!m_reacting)
        return;
    const QEvent::Type type = checked ? m_checkedType : m_uncheckedType;
    if (type == QEvent::Type(0))
        return;
    // A state outside any machine has nobody to post to, and a machine that is not running
    // drops posted events without freeing them.
    QStateMachine* machine = m_state ? m_state->machine() : nullptr;
    if (!machine || !machine->isRunning())
        return;
    emit aboutToPostEvent(type);
    machine->postEvent(new QEvent(type), QStateMachine::NormalPriority);
}

void StateAction::followState(bool active)
{
    m_reacting = false;
    setChecked(active);
    m_reacting = true;
}
