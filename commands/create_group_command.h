// "Create empty group" and "Create group from selection": a new group of a space (a space
// group), empty or holding the given fixtures, with its own colour from the space palette (never
// the space's own), a pixel matrix (made 50 x 50, then sized by the mapping to its sampler's
// grid) and a fixture sampler under one shared id, and its key appended to the top group.
// Fixtures that do not share one space, or lie in none, and a space that does not exist refuse it
// silently; a space's 61st group and a project without a free group id refuse it with a message.
// The first redo runs the project operations and records what changed; undo and redo apply the
// record, so the group, its matrix and its sampler come back under the same ids. The first
// execution selects the new group alone and announces its creation. The fixture and space
// property models push it.
#pragma once

#include "commands/tovik_undo_command.h"

#include <cstdint>

class CreateGroupCommand : public TovikUndoCommand
{
public:
    // An empty group of the space.
    CreateGroupCommand(std::int32_t spaceId, TovikAppEngine& engine);
    // A group holding the fixtures, in the space that holds them all.
    CreateGroupCommand(const bitvector& fixtureIds, TovikAppEngine& engine);
    ~CreateGroupCommand() override;

    bool prepare() override;

    // -1 until known: the space once prepare found it, the group and its pixel matrix (also the
    // id of its fixture sampler) after the first redo.
    std::int32_t spaceId() const { return m_spaceId; }
    std::int32_t groupId() const { return m_groupId; }
    std::int32_t pixelMatrixId() const { return m_pixelMatrixId; }
    const TimelineBuilder::OperationsMap& rebuilds() const { return m_rebuilds; }

    // The most groups one space may have.
    static constexpr int maximumGroupsPerSpace = 60;

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;
    void onFailure() override;

private:
    void findCommonSpace();
    void step();
    void create();

    bitvector m_fixtureIds;
    std::int32_t m_spaceId;
    std::int32_t m_groupId = -1;
    std::int32_t m_pixelMatrixId = -1;
    TimelineBuilder::OperationsMap m_rebuilds;
};
