#include "commands/recorded_edit_command.h"

#include "archive/edit_recordings.h"

#include <utility>

RecordedEditCommand::RecordedEditCommand(const QString& text, QUndoCommand* parent)
    : ArchiveCommand(text, parent)
{
}

RecordedEditCommand::~RecordedEditCommand() = default;

void RecordedEditCommand::doRedo()
{
    execute();
}

void RecordedEditCommand::doUndo()
{
    execute();
}

void RecordedEditCommand::execute()
{
    m_hasCaptured = false;
    if (m_skipNext)
        return;
    if (state == 0)
        firstExecution();
    else
        Archive::applyEditUndoData(m_record);
    m_captured = Archive::capturePendingEdits();
    m_hasCaptured = true;
}

bool RecordedEditCommand::absorbRecord(const RecordedEditCommand& newer)
{
    if (m_skipNext || newer.m_skipNext)
        return false;
    const Archive::EditUndoData::ArrayVersions* theirs = newer.m_record.versions();
    if (theirs == nullptr)
        return true;
    // Copies share the recorded objects, so the other command's record stays intact.
    Archive::EditUndoData::ArrayVersions& mine = m_record.ensureVersions();
    for (const auto& [arrayId, objects] : *theirs) {
        Archive::EditUndoData::ObjectVersions& into = mine[arrayId];
        for (const auto& [objectId, slot] : objects)
            into.emplace(objectId, slot);
    }
    return true;
}

void RecordedEditCommand::afterCommit()
{
    m_committed = true;
    if (m_hasCaptured && !m_skipNext)
        m_record = std::move(m_captured);
    m_captured = Archive::EditUndoData();
    m_hasCaptured = false;
    m_skipNext = false;
}

void RecordedEditCommand::onFailure()
{
    m_captured = Archive::EditUndoData();
    m_hasCaptured = false;
    if (!m_committed)
        m_skipNext = !m_skipNext;
}

void RecordedEditCommand::afterExecute()
{
    m_committed = false;
}
