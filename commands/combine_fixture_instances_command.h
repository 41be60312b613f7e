// "Combine Fixture Instances": makes a set of instances, all in the target fixture's space,
// instances of the target fixture, so that they share its patch and programming. A source
// fixture left without instances is deleted when it has no patch, and kept with its patch but
// taken out of pixel matrices, static looks, DALI scenes and space groups when it has one. The
// fixture context panel pushes it from its "Combine" action with the instance selection. After
// every step exactly the command's instances that were selected before it are selected. Undoes
// by record and swap.
#pragma once

#include "commands/tovik_undo_command.h"

#include <cstdint>

class CombineFixtureInstancesCommand : public TovikUndoCommand
{
public:
    CombineFixtureInstancesCommand(const bitvector& instanceIds, std::uint32_t targetFixtureId,
                                   TovikAppEngine& engine);
    ~CombineFixtureInstancesCommand() override;

    // Refuses, silently, a missing target and an instance outside the target's space.
    bool prepare() override;

    const bitvector& unpatchedSourceIds() const { return m_unpatchedSourceIds; }
    const bitvector& patchedSourceIds() const { return m_patchedSourceIds; }

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;

private:
    void combine();

    bitvector m_instanceIds;
    bitvector m_selectedInstanceIds;
    std::uint32_t m_fixtureId;
    std::uint32_t m_spaceId;
    bitvector m_unpatchedSourceIds;
    bitvector m_patchedSourceIds;
    TimelineBuilder::OperationsMap m_rebuilds;
};
