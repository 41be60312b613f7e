// "Set Fixture Sampler Column Count": gives one fixture sampler its own grid with that column
// count, keeping the row count it shows. A count of 0 changes nothing. Never merges.
#pragma once

#include "commands/fixture_sampler_shape_command.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>

class SetFixtureSamplerColumnCountCommand : public FixtureSamplerShapeCommand
{
public:
    SetFixtureSamplerColumnCountCommand(Archive::ObjectId samplerId, std::uint16_t columns);
    ~SetFixtureSamplerColumnCountCommand() override;
};
