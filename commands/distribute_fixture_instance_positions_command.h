// Spaces placed fixtures evenly along one axis ("Distribute horizontally" and "Distribute
// vertically"): the distinct coordinates of the selection become evenly spaced between the
// lowest and the highest, instances that shared a coordinate keep sharing it. Fewer than three
// distinct coordinates change nothing. Runs the set command's exchange but never merges.
#pragma once

#include "commands/set_fixture_instance_position_command.h"

#include <Qt>

class DistributeFixtureInstancePositionsCommand : public SetFixtureInstancePositionCommand
{
public:
    // Qt::Horizontal distributes the x coordinates, any other value the y coordinates.
    DistributeFixtureInstancePositionsCommand(const bitvector& instances,
                                              Qt::Orientation orientation);
    ~DistributeFixtureInstancePositionsCommand() override;

    int id() const override { return -1; }
    bool mergeWith(const QUndoCommand*) override { return false; }
};
