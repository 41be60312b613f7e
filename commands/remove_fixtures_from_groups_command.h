// "Remove fixtures from groups": takes a set of fixtures out of every space group that lists
// them, remapping each changed group's sampler and rebuilding the timelines that play the group
// or a group holding it. Which keys leave which group is read from the committed project when
// the command is made; fixtures that no space group lists refuse it silently. The selection is
// left alone. The first redo runs the work and records what changed; undo and redo apply the
// record. The fixture property model pushes it ("Remove from all groups").
#pragma once

#include "commands/tovik_undo_command.h"

#include <cstdint>
#include <map>
#include <vector>

class RemoveFixturesFromGroupsCommand : public TovikUndoCommand
{
public:
    // Group id -> the member keys to remove from it.
    using Removals = std::map<std::uint32_t, std::vector<std::uint64_t>>;

    RemoveFixturesFromGroupsCommand(const bitvector& fixtureIds, TovikAppEngine& engine);
    ~RemoveFixturesFromGroupsCommand() override;

    bool prepare() override;

    // Emptied by the first execution.
    const Removals& removals() const { return m_removals; }
    const TimelineBuilder::OperationsMap& rebuilds() const { return m_rebuilds; }

protected:
    void doRedo() override;
    void doUndo() override;
    void afterCommit() override;

private:
    void step();
    void remove();

    Removals m_removals;
    TimelineBuilder::OperationsMap m_rebuilds;
};
