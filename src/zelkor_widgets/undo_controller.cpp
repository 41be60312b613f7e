#include "zelkor_widgets/undo_controller.h"

#include "zelkor_widgets/action_shortcut.h"
#include "zelkor_widgets/archive_command.h"
#include "zelkor_widgets/clear_undo_stack_event.h"
#include "zelkor_widgets/kit_resources.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QUndoStack>

UndoController::UndoController() : m_stack(std::make_unique<QUndoStack>())
{
    m_stack->setUndoLimit(20);
    connect(m_stack.get(), &QUndoStack::undoTextChanged, this, &UndoController::onUndoTextChanged);
    connect(m_stack.get(), &QUndoStack::redoTextChanged, this, &UndoController::onRedoTextChanged);
}

UndoController::~UndoController() = default;

UndoController& UndoController::instance()
{
    // Never destroyed: its actions may be in use by windows until the very end.
    static UndoController* const controller = new UndoController;
    return *controller;
}

QUndoStack* UndoController::undoStack() const
{
    return m_stack.get();
}

void UndoController::setUndoLimit(int limit)
{
    m_stack->setUndoLimit(limit);
}

void UndoController::clear()
{
    m_stack->clear();
}

QAction* UndoController::undoAction()
{
    if (!m_undoAction) {
        registerKitResources();
        m_undoAction.reset(m_stack->createUndoAction(nullptr, QString()));
        m_undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
        m_undoAction->setIcon(QIcon(QStringLiteral("zelkor:/zelkor_widgets/icons/undo.svg")));
    }
    return m_undoAction.get();
}

QAction* UndoController::redoAction()
{
    if (!m_redoAction) {
        registerKitResources();
        m_redoAction.reset(m_stack->createRedoAction(nullptr, QString()));
        m_redoAction->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
        m_redoAction->setIcon(QIcon(QStringLiteral("zelkor:/zelkor_widgets/icons/redo.svg")));
    }
    return m_redoAction.get();
}

bool UndoController::isValid(const QUndoCommand* command)
{
    for (int i = 0; i < command->childCount(); ++i) {
        auto* child = dynamic_cast<const ArchiveCommand*>(command->child(i));
        if (child && !const_cast<ArchiveCommand*>(child)->prepare())
            return false;
    }
    return true;
}

bool UndoController::event(QEvent* event)
{
    if (event->type() == ClearUndoStackEvent::type()) {
        instance().clear();
        return true;
    }
    return QObject::event(event);
}

void UndoController::onUndoTextChanged(const QString& text)
{
    if (m_undoAction)
        setActionShortcut(m_undoAction.get(), QKeySequence(),
                          QCoreApplication::translate("UndoController", "Undo ") + text);
}

void UndoController::onRedoTextChanged(const QString& text)
{
    if (m_redoAction)
        setActionShortcut(m_redoAction.get(), QKeySequence(),
                          QCoreApplication::translate("UndoController", "Redo ") + text);
}
