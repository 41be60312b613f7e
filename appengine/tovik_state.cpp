#include "appengine/tovik_state.h"

#include "appengine/tovik_state_stack.h"
#include "appengine/tovik_state_text.h"

#include <QToolBar>
#include <QWidget>

TovikState::TovikState(TovikStateStack* stack, const QString& name, QState* parent)
    : ZelkorState(name, parent), m_stack(stack)
{
}

TovikState::~TovikState() = default;

void TovikState::retranslate() {}

void TovikState::setEntryHook(Hook hook)
{
    m_entryHook = std::move(hook);
}

void TovikState::setExitHook(Hook hook)
{
    m_exitHook = std::move(hook);
}

void TovikState::setToolStateText(TovikStateText* text)
{
    m_toolText = text;
}

void TovikState::addAction(QAction* action)
{
    m_actions.push_back(action);
}

void TovikState::setActionsEnabled(bool enabled)
{
    for (QAction* action : m_actions)
        action->setEnabled(enabled);
}

void TovikState::addActionsToToolBar(QToolBar* toolBar) const
{
    for (QAction* action : m_actions) {
        toolBar->addAction(action);
        if (QWidget* widget = toolBar->widgetForAction(action))
            widget->setObjectName(action->objectName());
    }
}

void TovikState::onEntry(QEvent*)
{
    if (m_stack)
        m_stack->push(this);
    setActionsEnabled(true);
    onStateEntered();
    if (m_entryHook)
        m_entryHook(*this);
}

void TovikState::onExit(QEvent*)
{
    if (m_stack)
        m_stack->remove(this);
    setActionsEnabled(false);
    onStateExited();
    if (m_exitHook)
        m_exitHook(*this);
}

void TovikState::onStateEntered() {}

void TovikState::onStateExited() {}

TovikStateText* TovikState::toolStateText()
{
    if (m_toolText)
        return m_toolText;
    if (!m_emptyText)
        m_emptyText = new TovikStateText(this);
    return m_emptyText;
}
