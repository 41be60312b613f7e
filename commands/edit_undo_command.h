// One undoable step made of edits that were already made and recorded while they were made
// (a helper's whole session, a scene edit). The first execution changes nothing; every later
// one applies the stored versions and keeps what it overwrote, so undo and redo swap the project
// between the two states. An empty recording is never pushed.
#pragma once

#include "zelkor_widgets/archive_command.h"

#include "archive/edit_undo_data.h"

#include <functional>

class EditUndoCommand : public ArchiveCommand
{
public:
    // Called with the command's recording.
    using Hook = std::function<void(const Archive::EditUndoData*)>;

    EditUndoCommand();
    ~EditUndoCommand() override;

    void setUndoData(Archive::EditUndoData data);
    const Archive::EditUndoData& undoData() const { return m_undoData; }

    // Before every replay (not on the first execution), with the data about to be applied.
    void setBeforeHook(Hook hook);
    // After every execution, with the data that would revert it.
    void setAfterHook(Hook hook);

    // False when nothing was recorded.
    bool prepare() override;

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;
    void onFailure() override;

private:
    void replay();

    Hook m_beforeHook;
    Hook m_afterHook;
    Archive::EditUndoData m_undoData;
    // What a replay overwrote; it replaces the recording only once the replay has committed.
    Archive::EditUndoData m_captured;
    bool m_replayed = false;
    // A failed step left the project unchanged while the stack moved on: the project is then
    // already in the state of the next step, which is skipped.
    bool m_skipNext = false;
};
