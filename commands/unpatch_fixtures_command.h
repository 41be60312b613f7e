// "Unpatch Fixtures": takes a set of patch records off their universes. A fixture without an
// instance that loses every record of one of its elements is an orphan and is deleted with the
// edit; undo brings it back with its records. The patch view and the fixture property model push
// it. Undoes by record and swap.
#pragma once

#include "commands/tovik_undo_command.h"

#include "model/patch_record_container.h"

class UnpatchFixturesCommand : public TovikUndoCommand
{
public:
    UnpatchFixturesCommand(const PatchRecordContainer& records, TovikAppEngine& engine);
    ~UnpatchFixturesCommand() override;

    // Refuses, silently, an empty set and one of which a record is no longer patched.
    bool prepare() override;

    // 2000 bits: the orphans prepare found.
    const bitvector& orphanedFixtureIds() const { return m_orphans; }

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;

private:
    PatchRecordContainer m_records;
    bitvector m_orphans;
    TimelineBuilder::OperationsMap m_rebuilds;
};
