// "Patch Fixtures": creates a number of new fixtures of one project model and patches them back
// to back from a start address of a universe, replacing the records that lay in the painted
// range. Fixtures without an instance that the replacement leaves with an unpatched element are
// deleted with the edit. Capacity: fixtures (less those orphans), elements, the model's default
// group, then the channel limit with the replaced records freed. The created fixtures end
// selected and are announced with ObjectCreatedEvent. The patch view's new-fixture painter pushes
// it. Undoes by record and swap; a failed first execution leaves it inert.
#pragma once

#include "commands/tovik_undo_command.h"

#include "model/fixture_model_key.h"
#include "model/patch_record_container.h"

#include <cstdint>
#include <functional>

class CreateAndPatchFixturesCommand : public TovikUndoCommand
{
public:
    using PatchedCallback = std::function<void(const PatchRecordContainer&)>;

    CreateAndPatchFixturesCommand(const FixtureModelKey& modelKey, std::uint64_t count,
                                  std::uint32_t universeId, std::uint16_t startAddress,
                                  const PatchRecordContainer& replacedRecords,
                                  TovikAppEngine& engine, PatchedCallback onPatched);
    ~CreateAndPatchFixturesCommand() override;

    bool prepare() override;

    // 2000 bits: the fixtures the first execution created.
    const bitvector& createdFixtureIds() const { return m_created; }
    const PatchRecordContainer& newRecords() const { return m_newRecords; }
    const bitvector& orphanedFixtureIds() const { return m_orphans; }

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;
    void onFailure() override;

private:
    bool checkCapacities() const;
    void createFixtures();

    FixtureModelKey m_modelKey;
    std::uint32_t m_modelId = 0xFFFFFFFFu;
    std::uint32_t m_lastNumber = 0;
    std::uint64_t m_count;
    std::uint32_t m_universeId;
    std::uint16_t m_nextAddress;
    bitvector m_created;
    bitvector m_orphans;
    PatchRecordContainer m_newRecords;
    PatchRecordContainer m_replacedRecords;
    PatchedCallback m_onPatched;
    TimelineBuilder::OperationsMap m_rebuilds;
    // Set by a failed first execution: its records name objects that were rolled back.
    bool m_inert = false;
};
