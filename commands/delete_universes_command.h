// Deletes output universes as one "Delete Universe" undo step, together with every patch record
// that patches into them (collected from the patch cache when the command is pushed and put back
// on undo, with the sACN channel priorities they had). KiNET universes are left out: they go
// with their power supply. The affected timelines are queued for rebuilding after every
// execution. The configure-outputs helper pushes it.
#pragma once

#include "commands/tovik_undo_command.h"

#include "operations/patch_operations.h"
#include "operations/removed_universe.h"

#include "model/patch_record_container.h"
#include "model/programming/timeline_builder_operations.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>

class DeleteUniversesCommand : public TovikUndoCommand
{
public:
    // The set may have any size; bits of missing or KiNET universes are dropped.
    DeleteUniversesCommand(TovikAppEngine& engine, const bitvector& universeIds,
                           QUndoCommand* parent = nullptr);
    DeleteUniversesCommand(TovikAppEngine& engine, std::uint32_t universeId,
                           QUndoCommand* parent = nullptr);
    ~DeleteUniversesCommand() override;

    bool prepare() override;

    // The universes the next redo deletes (empty after a redo).
    const bitvector& universes() const { return m_universes; }
    // The patch records found on them when the command was prepared.
    const PatchRecordContainer& patchRecords() const { return m_patch; }

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;
    void onFailure() override;

private:
    struct Held
    {
        bitvector universes;
        RemovedUniverseList removed;
        PendaxOperations::SavedPriorities priorities;
    };

    void dropKinetUniverses();

    bitvector m_universes;
    RemovedUniverseList m_removed;
    PatchRecordContainer m_patch;
    PendaxOperations::SavedPriorities m_priorities;
    TimelineBuilder::OperationsMap m_rebuilds;
    // What the command held before the running step; a rolled-back step puts it back.
    Held m_beforeStep;
};
