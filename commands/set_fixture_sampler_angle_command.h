// "Set Fixture Sampler Angle": gives fixture samplers their own geometry at that angle, keeping the
// centre and size they show. Successive angles of the same samplers merge into one step.
#pragma once

#include "commands/fixture_sampler_shape_command.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>

class SetFixtureSamplerAngleCommand : public FixtureSamplerShapeCommand
{
public:
    SetFixtureSamplerAngleCommand(const bitvector& samplerIds, double angle);
    ~SetFixtureSamplerAngleCommand() override;

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
};
