// "Set Fixture Sampler Position" from the pixel grid editor's drag: the centre of a fixture
// sampler's grid, in its owner's coordinates. Merges with the next command of its kind on the same
// sampler.
#pragma once

#include "commands/fixture_sampler_placement_command.h"

class SetFixtureSamplerPositionCommand : public FixtureSamplerPlacementCommand
{
public:
    SetFixtureSamplerPositionCommand(int samplerId, const QPointF& position);
    ~SetFixtureSamplerPositionCommand() override;

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
};
