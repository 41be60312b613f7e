// "Patch Fixture": moves every patch record and RDM UID of a source fixture to a target fixture
// and deletes the source (with any instances it still has). The channel total does not change,
// so no limit is checked. Pushed when a patched fixture is dropped from the patch view onto a
// fixture on the plan. Undoes by record and swap.
#pragma once

#include "commands/tovik_undo_command.h"

#include "model/patch_record_container.h"

#include <cstdint>
#include <vector>

class MovePatchToFixtureCommand : public TovikUndoCommand
{
public:
    MovePatchToFixtureCommand(std::uint32_t sourceFixtureId, std::uint32_t targetFixtureId,
                              TovikAppEngine& engine);
    ~MovePatchToFixtureCommand() override;

    // Refuses, silently, a missing fixture, a fixture onto itself and a source without patch.
    bool prepare() override;

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;

private:
    void moveRdmUids();

    std::uint32_t m_sourceFixtureId;
    std::uint32_t m_targetFixtureId;
    PatchRecordContainer m_sourceRecords;
    PatchRecordContainer m_movedRecords;
    std::vector<std::uint64_t> m_rdmUids;
    bitvector m_sourceFixture;
    bitvector m_sourceInstances;
    TimelineBuilder::OperationsMap m_rebuilds;
};
