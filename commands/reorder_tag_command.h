// Moves a tag within its set ("Reorder Tag") so that it stands before the tag now at the new
// index (the tag count: the end). A tag moved to the front becomes the default tag and loses its
// scheduled events. Record and toggle: the first execution does the work, undo and redo swap
// recorded versions.
#pragma once

#include "commands/recorded_edit_command.h"

#include <cstdint>

class ReorderTagCommand : public RecordedEditCommand
{
public:
    ReorderTagCommand(std::uint32_t tagId, int newIndex, QUndoCommand* parent = nullptr);
    ~ReorderTagCommand() override;

    // False unless the tag's set exists and the move changes the order.
    bool prepare() override;

protected:
    void firstExecution() override;

private:
    std::uint32_t m_tagId;
    int m_newIndex;
    std::uint32_t m_tagSetId = 0xFFFFFFFFu;
    int m_currentIndex = -1;
};
