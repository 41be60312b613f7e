// The base of the commands whose first execution runs project operations: at the end of every
// execution the transaction's edits are captured (the committed versions of everything it
// changed); every later execution only applies the stored record, which captures again. The
// captured record replaces the stored one once the step has committed, so a rolled-back step
// loses nothing. After a failed step the project stays as it was while the stack moves on; the
// next step is then skipped.
#pragma once

#include "zelkor_widgets/archive_command.h"

#include "archive/edit_undo_data.h"

class RecordedEditCommand : public ArchiveCommand
{
public:
    ~RecordedEditCommand() override;

protected:
    explicit RecordedEditCommand(const QString& text, QUndoCommand* parent = nullptr);

    // Inside the first execution's transaction: the work itself.
    virtual void firstExecution() = 0;

    // For mergeWith: takes over the other command's recorded versions of the objects that this
    // record lacks, so one step back also restores what only the newer command touched. False
    // (nothing taken) when a failed step left either record out of step with the project.
    bool absorbRecord(const RecordedEditCommand& newer);

    void doRedo() override;
    void doUndo() override;
    void afterCommit() override;
    void onFailure() override;
    void afterExecute() override;

private:
    void execute();

    Archive::EditUndoData m_record;
    Archive::EditUndoData m_captured;
    bool m_hasCaptured = false;
    bool m_skipNext = false;
    bool m_committed = false;
};
