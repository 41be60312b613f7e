// "Delete Fixtures": removes whole fixtures: every fixture of a set with all its instances, all
// its patch and every reference programming, groups and samplers hold to it. The patch goes
// first, then the instances and fixtures. The fixture context panel pushes it from its delete
// action with the fixture selection. Undoes by record and swap: redo after undo replays the
// recorded step without asking the patch cache again.
#pragma once

#include "commands/tovik_undo_command.h"

class DeleteFixturesCommand : public TovikUndoCommand
{
public:
    DeleteFixturesCommand(const bitvector& fixtureIds, TovikAppEngine& engine);
    ~DeleteFixturesCommand() override;

    // Refuses, silently, a set without an existing fixture; takes the fixtures and their
    // instances out of the selection.
    bool prepare() override;

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;

private:
    void deleteFirst();

    bitvector m_fixtureIds;
    bitvector m_instanceIds;
    bitvector m_spaceIds;
    TimelineBuilder::OperationsMap m_rebuilds;
};
