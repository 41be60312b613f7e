#include "commands/edit_undo_command.h"

#include "archive/edit_recordings.h"

#include <utility>

EditUndoCommand::EditUndoCommand() : ArchiveCommand(QString()) {}

EditUndoCommand::~EditUndoCommand() = default;

void EditUndoCommand::setUndoData(Archive::EditUndoData data)
{
    m_undoData = std::move(data);
}

void EditUndoCommand::setBeforeHook(Hook hook)
{
    m_beforeHook = std::move(hook);
}

void EditUndoCommand::setAfterHook(Hook hook)
{
    m_afterHook = std::move(hook);
}

bool EditUndoCommand::prepare()
{
    return !m_undoData.isEmpty();
}

void EditUndoCommand::doRedo()
{
    // The recorded edits are already in the project on the first execution.
    if (state != 0)
        replay();
}

void EditUndoCommand::doUndo()
{
    replay();
}

void EditUndoCommand::beforeExecute()
{
    if (m_beforeHook && state != 0)
        m_beforeHook(&m_undoData);
}

void EditUndoCommand::afterCommit()
{
    if (m_replayed)
        m_undoData = std::move(m_captured);
    m_captured = Archive::EditUndoData();
    m_replayed = false;
    m_skipNext = false;
    if (m_afterHook)
        m_afterHook(&m_undoData);
}

void EditUndoCommand::onFailure()
{
    m_captured = Archive::EditUndoData();
    m_replayed = false;
    // The first execution changes nothing, so its failure leaves project and stack in step.
    if (state != 0)
        m_skipNext = !m_skipNext;
}

void EditUndoCommand::replay()
{
    if (m_skipNext)
        return;
    Archive::applyEditUndoData(m_undoData);
    m_captured = Archive::capturePendingEdits();
    m_replayed = true;
}
