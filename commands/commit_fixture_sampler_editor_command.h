// The whole of one pixel grid edit on the project's history, without an undo text of its own:
// the edit's changes were made and recorded while the editor ran, so the first execution does
// nothing; undo and redo swap the project between the states before and after the edit and
// then rebuild the timelines of the space that owns the sampler. An empty recording is refused.
#pragma once

#include "commands/edit_undo_command.h"

#include <cstdint>

class CommitFixtureSamplerEditorCommand : public EditUndoCommand
{
public:
    CommitFixtureSamplerEditorCommand(int samplerId, Archive::EditUndoData recording);
    ~CommitFixtureSamplerEditorCommand() override;

    std::uint32_t samplerId() const { return m_samplerId; }

protected:
    void afterCommit() override;

private:
    std::uint32_t m_samplerId;
};
