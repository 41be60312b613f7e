// An undo command that calls one callable on redo and another on undo, and nothing else: no
// edit transaction, no error handling, no state. A callable that can fail handles it itself.
#pragma once

#include <QString>
#include <QUndoCommand>

#include <utility>

template <class Do, class Undo> class GenericCommandImpl : public QUndoCommand
{
public:
    GenericCommandImpl(const QString& text, QUndoCommand* parent, Do doFunction, Undo undoFunction)
        : QUndoCommand(text, parent), m_do(std::move(doFunction)), m_undo(std::move(undoFunction))
    {
    }

    void undo() override { m_undo(); }
    void redo() override { m_do(); }

private:
    Do m_do;
    Undo m_undo;
};
