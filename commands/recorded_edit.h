// Record and toggle for the commands whose first execution runs project operations: at the end
// of every execution the transaction's edits are captured (the committed versions of everything
// it changed); every later execution only applies the stored record, which captures again. The
// captured record replaces the stored one once the step has committed, so a rolled-back step
// loses nothing. After a failed step the project stays as it was while the stack moves on; the
// next step is then skipped.
#pragma once

#include "archive/edit_undo_data.h"

class RecordedEdit
{
public:
    RecordedEdit();
    ~RecordedEdit();

    // Inside the step, first: false for a step to be skipped.
    bool begin();
    // Inside the step: applies the stored record (a later execution).
    void replay();
    // Inside the step, last: captures what this step changed.
    void capture();

    void committed();
    void failed();
    void finished();

    bool isEmpty() const { return m_record.isEmpty(); }

private:
    Archive::EditUndoData m_record;
    Archive::EditUndoData m_captured;
    bool m_hasCaptured = false;
    bool m_skipNext = false;
    bool m_committed = false;
};
