// The kit's process-wide undo history: a QUndoStack limited to 20 steps with undo and redo
// actions whose tool tips follow the stack's texts and name their shortcuts. Commands are
// prepared first and pushed only when prepare() answers true.
#pragma once

#include <QObject>

#include <memory>

class QAction;
class QUndoCommand;
class QUndoStack;

class UndoController : public QObject
{
public:
    UndoController();
    ~UndoController() override;

    // Created on the first call and kept until the process ends.
    static UndoController& instance();

    QUndoStack* undoStack() const;
    void setUndoLimit(int limit);
    void clear();

    // Created on the first call: Ctrl+Z; Ctrl+Y then Ctrl+Shift+Z.
    QAction* undoAction();
    QAction* redoAction();

    // True when every archive-command child of the command is worth running.
    static bool isValid(const QUndoCommand* command);

    // A ClearUndoStackEvent empties the process-wide history.
    bool event(QEvent* event) override;

private:
    void onUndoTextChanged(const QString& text);
    void onRedoTextChanged(const QString& text);

    // Destroyed in reverse order: the stack, then the redo action, then the undo action.
    std::unique_ptr<QAction> m_undoAction;
    std::unique_ptr<QAction> m_redoAction;
    std::unique_ptr<QUndoStack> m_stack;
};
