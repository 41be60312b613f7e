// "Set Fixture Sampler Column Count" from the sampler's property panel: the columns of a
// fixture sampler's grid. Merges with the next column count of the same sampler.
#pragma once

#include "commands/set_fixture_sampler_grid_command.h"

class SetFixtureSamplerColumnCountCommand : public SetFixtureSamplerGridCommand
{
public:
    SetFixtureSamplerColumnCountCommand(int samplerId, int columns);
    ~SetFixtureSamplerColumnCountCommand() override;

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

protected:
    void setValue(FixtureSampler& sampler, std::uint16_t value) override;
};
