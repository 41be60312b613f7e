#include "commands/tovik_undo_manager.h"

#include "widgets/theme_icons.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>

#include <algorithm>

namespace {

// The texts Qt's undo group gives its actions, in its translation context.
QString undoText(const QString& command)
{
    return command.isEmpty()
               ? QCoreApplication::translate("QUndoGroup", "Undo", "Default text for undo action")
               : QCoreApplication::translate("QUndoGroup", "Undo %1").arg(command);
}

QString redoText(const QString& command)
{
    return command.isEmpty()
               ? QCoreApplication::translate("QUndoGroup", "Redo", "Default text for redo action")
               : QCoreApplication::translate("QUndoGroup", "Redo %1").arg(command);
}

} // namespace

TovikUndoManager::TovikUndoManager()
    : m_undoAction(std::make_unique<QAction>()), m_redoAction(std::make_unique<QAction>())
{
    m_stacks.push_back(&m_projectStack);
    m_group.addStack(&m_projectStack);

    m_undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    QObject::connect(m_undoAction.get(), &QAction::triggered, m_undoAction.get(), [this] {
        if (m_active)
            m_active->undo();
    });
    QObject::connect(m_redoAction.get(), &QAction::triggered, m_redoAction.get(), [this] {
        if (m_active)
            m_active->redo();
    });
    activate(&m_projectStack);
}

TovikUndoManager::~TovikUndoManager()
{
    activate(nullptr);
    for (const StackConnections& entry : m_connected)
        for (const QMetaObject::Connection& connection : entry.connections)
            QObject::disconnect(connection);
    m_connected.clear();
    // Stacks of editors that are still laid over the project's leave the group now, so that
    // their owners may outlive the manager.
    for (QUndoStack* stack : m_stacks)
        if (stack != &m_projectStack)
            m_group.removeStack(stack);
}

void TovikUndoManager::activate(QUndoStack* stack)
{
    if (stack == m_active && stack)
        return;
    m_active = stack;
    if (stack)
        connectStack(stack);
    updateActions();
}

void TovikUndoManager::connectStack(QUndoStack* stack)
{
    for (const StackConnections& entry : m_connected)
        if (entry.stack == stack)
            return;
    QAction* undo = m_undoAction.get();
    QAction* redo = m_redoAction.get();
    m_connected.push_back({stack,
                           {QObject::connect(stack, &QUndoStack::canUndoChanged, undo,
                                             [this, stack, undo](bool canUndo) {
                                                 if (m_active == stack)
                                                     undo->setEnabled(canUndo);
                                             }),
                            QObject::connect(stack, &QUndoStack::canRedoChanged, redo,
                                             [this, stack, redo](bool canRedo) {
                                                 if (m_active == stack)
                                                     redo->setEnabled(canRedo);
                                             }),
                            QObject::connect(stack, &QUndoStack::undoTextChanged, undo,
                                             [this, stack, undo](const QString& text) {
                                                 if (m_active == stack)
                                                     undo->setText(undoText(text));
                                             }),
                            QObject::connect(stack, &QUndoStack::redoTextChanged, redo,
                                             [this, stack, redo](const QString& text) {
                                                 if (m_active == stack)
                                                     redo->setText(redoText(text));
                                             }),
                            // A stack destroyed while active leaves the actions with nothing to act
                            // on (the pointer to it is already null here).
                            QObject::connect(stack, &QObject::destroyed, undo, [this, stack] {
                                forgetStack(stack);
                                if (!m_active)
                                    activate(nullptr);
                            })}});
}

void TovikUndoManager::forgetStack(QUndoStack* stack)
{
    m_connected.erase(
        std::remove_if(m_connected.begin(), m_connected.end(),
                       [stack](const StackConnections& entry) { return entry.stack == stack; }),
        m_connected.end());
}

void TovikUndoManager::updateActions()
{
    QUndoStack* stack = m_active;
    m_undoAction->setEnabled(stack && stack->canUndo());
    m_undoAction->setText(undoText(stack ? stack->undoText() : QString()));
    m_redoAction->setEnabled(stack && stack->canRedo());
    m_redoAction->setText(redoText(stack ? stack->redoText() : QString()));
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
    return m_active == &m_placeholderStack;
}

void TovikUndoManager::pushStack(QUndoStack* stack)
{
    if (!stack || std::find(m_stacks.begin(), m_stacks.end(), stack) != m_stacks.end())
        return;
    m_stacks.insert(m_stacks.begin(), stack);
    m_group.addStack(stack);
    if (!placeholderActive())
        activate(stack);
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
        activate(m_stacks.front());
}

void TovikUndoManager::popStack(QUndoStack* stack)
{
    if (stack && m_stacks.size() > 1 && m_stacks.front() == stack)
        popStack();
}

bool TovikUndoManager::popStackAndPush(QUndoStack* stack, QUndoCommand* command)
{
    if (!command || !stack || m_stacks.size() < 2 || m_stacks.front() != stack ||
        placeholderActive()) {
        popStack(stack);
        return push(command);
    }
    m_stacks[1]->push(command);
    popStack();
    return true;
}

void TovikUndoManager::setEnabled(bool enabled)
{
    activate(enabled ? m_stacks.front() : &m_placeholderStack);
}

bool TovikUndoManager::isEnabled() const
{
    return !placeholderActive();
}

bool TovikUndoManager::push(QUndoCommand* command)
{
    if (!command)
        return false;
    QUndoStack* stack = m_active;
    if (!stack || stack == &m_placeholderStack) {
        delete command;
        return false;
    }
    stack->push(command);
    return true;
}
