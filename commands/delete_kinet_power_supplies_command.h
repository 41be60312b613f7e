// Deletes KiNET power supplies with their universes and every patch record into those universes
// ("Delete KiNET power supplies"). The first execution runs the operations and every later one
// swaps the recorded object versions (supplies, universes, address and number claims); the patch
// records, collected when the command is pushed, are taken out and put back around them, and the
// affected timelines are queued for rebuilding after every execution.
#pragma once

#include "commands/tovik_undo_command.h"

#include "operations/patch_operations.h"

#include "model/patch_record_container.h"
#include "model/programming/timeline_builder_operations.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>

class DeleteKinetPowerSuppliesCommand : public TovikUndoCommand
{
public:
    DeleteKinetPowerSuppliesCommand(TovikAppEngine& engine, const bitvector& supplyIds,
                                    QUndoCommand* parent = nullptr);
    DeleteKinetPowerSuppliesCommand(TovikAppEngine& engine, std::uint32_t supplyId,
                                    QUndoCommand* parent = nullptr);
    ~DeleteKinetPowerSuppliesCommand() override;

    // False when no supply is given; a supply without ports is deleted alone.
    bool prepare() override;

    const bitvector& supplies() const { return m_supplies; }
    // The supplies' universes, found when the command was pushed.
    const bitvector& universes() const { return m_universes; }
    const PatchRecordContainer& patchRecords() const { return m_patch; }

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;
    void onFailure() override;

private:
    bitvector m_supplies;
    bitvector m_universes;
    PatchRecordContainer m_patch;
    PendaxOperations::SavedPriorities m_priorities;
    PendaxOperations::SavedPriorities m_prioritiesBeforeStep;
    TimelineBuilder::OperationsMap m_rebuilds;
};
