// "Reset Fixture Sampler Geometry": drops the grid and geometry the user set of fixture samplers,
// so that they follow the best fit over their fixtures again. Never merges.
#pragma once

#include "commands/fixture_sampler_shape_command.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>

class ResetFixtureSamplerGeometryCommand : public FixtureSamplerShapeCommand
{
public:
    explicit ResetFixtureSamplerGeometryCommand(const bitvector& samplerIds);
    ~ResetFixtureSamplerGeometryCommand() override;
};
