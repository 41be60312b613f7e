// "Delete Fixture": deletes a set of fixture instances. A fixture that loses every instance goes
// with them unless it is patched; a patched one stays, without a place (order -1) and out of
// programming and space groups. Undo restores the instances, the fixtures, their orders and
// memberships. Pushed by the fixture property model's "Remove from canvas".
#pragma once

#include "commands/tovik_undo_command.h"

#include "operations/fixture_cleaner.h"
#include "operations/fixture_deletion.h"

class DeleteFixtureInstanceCommand : public TovikUndoCommand
{
public:
    DeleteFixtureInstanceCommand(const bitvector& instanceIds, TovikAppEngine& engine);
    ~DeleteFixtureInstanceCommand() override;

    bool prepare() override;

    const bitvector& fixturesToDelete() const { return m_deleted; }
    const bitvector& fixturesToKeep() const { return m_kept; }

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;
    void onFailure() override;

private:
    void collectSpaceWork();

    bitvector m_instances;
    bitvector m_spaces;
    bitvector m_deleted;
    bitvector m_kept;
    PendaxOperations::FixtureDeletionUndoData m_deletion;
    PendaxOperations::FixtureCleaner m_cleaner;
    PendaxOperations::SavedFixtureOrder m_savedOrder;
    TimelineBuilder::OperationsMap m_rebuilds;

    // The records as they were before the running step, for a step that is rolled back.
    struct Records
    {
        PendaxOperations::FixtureDeletionUndoData deletion;
        PendaxOperations::FixtureCleaner cleaner;
        PendaxOperations::SavedFixtureOrder savedOrder;
    };
    Records m_beforeStep;
};
