#include "commands/tovik_undo_manager.h"

#include "widgets/theme_icons.h"

#include <QAction>
#include <QKeySequence>

#include <algorithm>

TovikUndoManager::TovikUndoManager()
{
    m_stacks.push_back(&m_projectStack);
    m_group.addStack(&m_projectStack);
    m_group.setActiveStack(&m_projectStack);

    m_undoAction.reset(m_group.createUndoAction(nullptr, QString()));
    m_undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redoAction.reset(m_group.createRedoAction(nullptr, QString()));
    m_redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
}

TovikUndoManager::~TovikUndoManager()
{
    // The placeholder never joins the group; it must not stay its active stack.
    m_group.setActiveStack(nullptr);
    // Stacks of editors that are still laid over the project's leave the group now, so that
    // their owners may outlive the manager.
    for (QUndoStack* stack : m_stacks)
        if (stack != &m_projectStack)
            m_group.removeStack(stack);
}

void TovikUndoManager::updateIcons()
{
    const auto variants = {ThemeIconVariant{QIcon::Normal, QIcon::Off},
                           ThemeIconVariant{QIcon::Disabled, QIcon::Off}};
    m_undoAction->setIcon(createThemeIcon(u"undo", variants));
    m_redoAction->setIcon(createThemeIcon(u"redo", variants));
}

bool TovikUndoManager::placeholderActive() const
{
    return m_group.activeStack() == &m_placeholderStack;
}

void TovikUndoManager::pushStack(QUndoStack* stack)
{
    if (!stack || std::find(m_stacks.begin(), m_stacks.end(), stack) != m_stacks.end())
        return;
    m_stacks.insert(m_stacks.begin(), stack);
    m_group.addStack(stack);
    if (!placeholderActive())
        m_group.setActiveStack(stack);
}

void TovikUndoManager::popStack()
{
    if (m_stacks.size() < 2)
        return;
    QUndoStack* top = m_stacks.front();
    m_stacks.erase(m_stacks.begin());
    const bool disabled = placeholderActive();
    m_group.removeStack(top);
    if (!disabled)
        m_group.setActiveStack(m_stacks.front());
}

void TovikUndoManager::popStack(QUndoStack* stack)
{
    if (stack && m_stacks.size() > 1 && m_stacks.front() == stack)
        popStack();
}

void TovikUndoManager::setEnabled(bool enabled)
{
    m_group.setActiveStack(enabled ? m_stacks.front() : &m_placeholderStack);
}

bool TovikUndoManager::isEnabled() const
{
    return !placeholderActive();
}

bool TovikUndoManager::push(QUndoCommand* command)
{
    if (!command)
        return false;
    QUndoStack* stack = m_group.activeStack();
    if (!stack || stack == &m_placeholderStack) {
        delete command;
        return false;
    }
    stack->push(command);
    return true;
}
