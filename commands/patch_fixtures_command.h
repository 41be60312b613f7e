// "Patch Fixtures": patches existing fixtures with a prepared set of records, replacing the
// records they overlap. A fixture without an instance that loses every record of an element and
// gets no new record is an orphan and is deleted with the edit. The project's channel limit is
// checked with the replaced records already freed. The patch view's existing-fixture painter
// pushes it; its callback hears the new records after the first commit. Undoes by record and
// swap.
#pragma once

#include "commands/tovik_undo_command.h"

#include "model/patch_record_container.h"

#include <functional>

class PatchFixturesCommand : public TovikUndoCommand
{
public:
    using PatchedCallback = std::function<void(const PatchRecordContainer&)>;

    PatchFixturesCommand(const PatchRecordContainer& newRecords,
                         const PatchRecordContainer& replacedRecords, TovikAppEngine& engine,
                         PatchedCallback onPatched);
    ~PatchFixturesCommand() override;

    // Refuses, silently, an empty set, stale replaced records and new records whose element or
    // universe is gone; with the limit's message box, a patch beyond the channel limit.
    bool prepare() override;

    const bitvector& orphanedFixtureIds() const { return m_orphans; }

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;

private:
    PatchRecordContainer m_newRecords;
    PatchRecordContainer m_replacedRecords;
    bitvector m_orphans;
    PatchedCallback m_onPatched;
    TimelineBuilder::OperationsMap m_rebuilds;
};
