// "Create Fixture Array": the fixtures of an array laid out with the array creation tool, one
// fixture with one instance per placement, all of the array's type in the array's space, at
// the placement's position and angle with the array's fixture size and shape. They take the
// next free numbers in ascending order (0 once none is left), counting effect orders from the
// space's next one, and join the model's default group. Undo removes them (and the group when
// the creation made it); redo brings the same objects back. The tool's undo framework pushes it
// onto the project's stack when the array is committed.
#pragma once

#include "commands/fixture_array.h"
#include "commands/tovik_undo_command.h"

#include "operations/fixture_cleaner.h"
#include "operations/fixture_creation.h"

#include "model/fixture_instance_settings.h"
#include "model/fixture_settings.h"

#include <vector>

class CreateFixtureArrayCommand : public TovikUndoCommand
{
public:
    CreateFixtureArrayCommand(TovikAppEngine& engine, const FixtureArray& array,
                              std::vector<FixtureArrayPosition> placements);
    ~CreateFixtureArrayCommand() override;

    bool prepare() override;

    // 2000 bits: the fixtures the first execution created.
    bitvector createdFixtureIds() const;

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;
    void onFailure() override;

private:
    void collectSpaceWork();
    std::vector<PendaxOperations::FixturePlacement> fixturePlacements() const;

    FixtureSettings m_description;
    FixtureInstanceSettings m_instanceTemplate;
    std::vector<FixtureArrayPosition> m_placements;
    PendaxOperations::FixtureCleaner m_cleaner;
    PendaxOperations::CreatedFixtures m_created;
    FixtureArray m_array;
    TimelineBuilder::OperationsMap m_rebuilds;
    // Set by a failed first execution: its record is empty, so no later step has work.
    bool m_inert = false;
};
