// "Set Fixture Sampler Size" from the pixel grid editor's edge drags: the centre and size of a
// fixture sampler's grid together (a negative size is kept as given). Merges with the next command
// of its kind on the same sampler.
#pragma once

#include "commands/fixture_sampler_placement_command.h"

class SetFixtureSamplerRectCommand : public FixtureSamplerPlacementCommand
{
public:
    SetFixtureSamplerRectCommand(int samplerId, const QPointF& centre, const QSizeF& size);
    ~SetFixtureSamplerRectCommand() override;

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
};
