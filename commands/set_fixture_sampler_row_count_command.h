// "Set Fixture Sampler Row Count": gives one fixture sampler its own grid with that row count,
// keeping the column count it shows. A count of 0 changes nothing. Never merges.
#pragma once

#include "commands/fixture_sampler_shape_command.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>

class SetFixtureSamplerRowCountCommand : public FixtureSamplerShapeCommand
{
public:
    SetFixtureSamplerRowCountCommand(Archive::ObjectId samplerId, std::uint16_t rows);
    ~SetFixtureSamplerRowCountCommand() override;
};
