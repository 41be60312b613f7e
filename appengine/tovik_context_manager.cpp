#include "appengine/tovik_context_manager.h"

#include "appengine/tovik_state_change_event.h"

#include <QStateMachine>

TovikContextManager::TovikContextManager(QStateMachine& stateMachine, QObject* parent)
    : QObject(parent), m_stateMachine(stateMachine)
{
    // Queued receivers of contextChanged need the alias's name.
    qRegisterMetaType<TovikContext>("TovikContext");
}

void TovikContextManager::setContext(TovikContext context)
{
    if (context == m_context)
        return;
    m_context = context;
    // A machine that is not running would drop the event.
    if (m_stateMachine.isRunning())
        m_stateMachine.postEvent(new SwitchContextEvent, QStateMachine::NormalPriority);
    emit contextChanged(context);
}
