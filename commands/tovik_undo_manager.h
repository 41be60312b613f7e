// The application's one undo manager: the undo and redo actions, an undo group, the project's
// own stack and a list of further stacks that editors and helpers lay over it while they run.
// Undo, redo and push always act on the topmost stack; while the manager is disabled an empty
// placeholder stack is active, the actions are disabled and pushes are refused.
//
// The group holds the stacks laid over; the actions follow the active stack through the
// manager's own connections. (The group's own switch connects and disconnects by signature
// strings, which made entering and leaving an editor's mode costly.) Each stack is connected
// once, when it first becomes active, and its connections act only while it is the active one,
// so switching stacks neither connects nor disconnects.
#pragma once

#include "commands/generic_command.h"
#include "zelkor_widgets/archive_command.h"

#include <QMetaObject>
#include <QPointer>
#include <QUndoGroup>
#include <QUndoStack>

#include <memory>
#include <type_traits>
#include <vector>

class QAction;
class QUndoCommand;

class TovikUndoManager
{
public:
    TovikUndoManager();
    ~TovikUndoManager();

    TovikUndoManager(const TovikUndoManager&) = delete;
    TovikUndoManager& operator=(const TovikUndoManager&) = delete;

    QAction* undoAction() const { return m_undoAction.get(); }
    QAction* redoAction() const { return m_redoAction.get(); }

    // The theme icons "undo" and "redo" with their normal and disabled variants.
    void updateIcons();

    // Lays the stack over the others (the caller keeps it); it becomes active unless disabled.
    void pushStack(QUndoStack* stack);
    // Removes the top stack; the project stack is never removed.
    void popStack();
    // Removes the stack when it is the top one (an editor leaving its mode).
    void popStack(QUndoStack* stack);
    // popStack(stack) followed by push(command) (an editor folding its edit into one step), with
    // the command pushed before the stack below becomes active, so the actions change once.
    template <class Command>
    bool popStackAndPush(QUndoStack* stack, std::unique_ptr<Command>& command)
    {
        if (!command || !command->prepare()) {
            popStack(stack);
            return false;
        }
        return popStackAndPush(stack, static_cast<QUndoCommand*>(command.release()));
    }
    bool popStackAndPush(QUndoStack* stack, QUndoCommand* command);

    void setEnabled(bool enabled);
    bool isEnabled() const;

    // Asks the command's prepare step; on false the command stays with the caller. Otherwise
    // the manager takes it and pushes it on the active stack (or destroys it while disabled).
    template <class Command> bool push(std::unique_ptr<Command>& command)
    {
        static_assert(std::is_base_of<ArchiveCommand, Command>::value ||
                          std::is_base_of<GenericCommand, Command>::value,
                      "push a command with a prepare step, or a plain QUndoCommand pointer");
        if (!command || !command->prepare())
            return false;
        return push(static_cast<QUndoCommand*>(command.release()));
    }
    // Takes the command; destroys it and answers false while disabled, else pushes it.
    bool push(QUndoCommand* command);

    QUndoGroup& group() { return m_group; }
    const QUndoGroup& group() const { return m_group; }
    QUndoStack& projectStack() { return m_projectStack; }
    // The active stack, which is the placeholder while the manager is disabled.
    QUndoStack* activeStack() const { return m_active; }
    // The stacks from the top down; the last one is the project stack.
    const std::vector<QUndoStack*>& stacks() const { return m_stacks; }

private:
    bool placeholderActive() const;
    // The stack the actions and pushes go to (null: none).
    void activate(QUndoStack* stack);
    void updateActions();
    // Connects the stack's signals to the actions, once per stack.
    void connectStack(QUndoStack* stack);
    void forgetStack(QUndoStack* stack);

    struct StackConnections
    {
        QUndoStack* stack;
        std::vector<QMetaObject::Connection> connections;
    };

    std::unique_ptr<QAction> m_undoAction;
    std::unique_ptr<QAction> m_redoAction;
    QUndoGroup m_group;
    QUndoStack m_projectStack;
    QUndoStack m_placeholderStack;
    std::vector<QUndoStack*> m_stacks;
    QPointer<QUndoStack> m_active;
    std::vector<StackConnections> m_connected;
};
