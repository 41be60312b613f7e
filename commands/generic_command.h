// The base of named commands whose redo and undo are two callables fixed at construction,
// for edits that are not (or not only) edits of the project database. The callables live in the
// command's one child, so QUndoCommand's default redo and undo run them. Subclasses may refuse
// to be pushed through prepare() and have a class of their own for merging.
#pragma once

#include "commands/generic_command_impl.h"

#include <QString>
#include <QUndoCommand>

#include <utility>

class GenericCommand : public QUndoCommand
{
public:
    template <class Do, class Undo>
    GenericCommand(const QString& text, Do doFunction, Undo undoFunction) : QUndoCommand(text)
    {
        m_impl = new GenericCommandImpl<Do, Undo>(QString(), this, std::move(doFunction),
                                                  std::move(undoFunction));
    }
    ~GenericCommand() override;

    // Whether the command is worth pushing; the undo manager leaves it with the caller on false.
    virtual bool prepare();

private:
    // The only child, owned through the parent-child relation of QUndoCommand.
    QUndoCommand* m_impl = nullptr;
};
