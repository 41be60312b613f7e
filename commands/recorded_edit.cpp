#include "commands/recorded_edit.h"

#include "archive/edit_recordings.h"

#include <utility>

RecordedEdit::RecordedEdit() = default;

RecordedEdit::~RecordedEdit() = default;

bool RecordedEdit::begin()
{
    m_hasCaptured = false;
    return !m_skipNext;
}

void RecordedEdit::replay()
{
    Archive::applyEditUndoData(m_record);
}

void RecordedEdit::capture()
{
    m_captured = Archive::capturePendingEdits();
    m_hasCaptured = true;
}

void RecordedEdit::committed()
{
    m_committed = true;
    if (m_hasCaptured && !m_skipNext)
        m_record = std::move(m_captured);
    m_captured = Archive::EditUndoData();
    m_hasCaptured = false;
    m_skipNext = false;
}

void RecordedEdit::failed()
{
    m_captured = Archive::EditUndoData();
    m_hasCaptured = false;
    if (!m_committed)
        m_skipNext = !m_skipNext;
}

void RecordedEdit::finished()
{
    m_committed = false;
}
