// An undo command made of child commands: redo runs them first to last, undo last to first.
// prepare() picks the children worth running; optional ones with nothing to do are left out.
#pragma once

#include <QString>
#include <QUndoCommand>

#include <vector>

class CompoundCommand : public QUndoCommand
{
public:
    explicit CompoundCommand(const QString& text = QString(), QUndoCommand* parent = nullptr);
    ~CompoundCommand() override;

    void undo() override;
    void redo() override;

    // Fills the list of commands to run from the children; false when nothing is worth running
    // or a child that may not be left out has nothing to do.
    bool prepare();

protected:
    virtual void beforeExecute();
    virtual void afterExecute();

    // 0 never run, 1 last run was a redo, 2 last run was an undo.
    int state = 0;
    // The children to run, in child order; owned as children of this command.
    std::vector<QUndoCommand*> commands;
};
