// "Set Fixture Sampler Row Count" from the sampler's property panel: the rows of a
// fixture sampler's grid. Merges with the next row count of the same sampler.
#pragma once

#include "commands/set_fixture_sampler_grid_command.h"

class SetFixtureSamplerRowCountCommand : public SetFixtureSamplerGridCommand
{
public:
    SetFixtureSamplerRowCountCommand(int samplerId, int rows);
    ~SetFixtureSamplerRowCountCommand() override;

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

protected:
    void setValue(FixtureSampler& sampler, std::uint16_t value) override;
};
