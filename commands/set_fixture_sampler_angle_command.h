// "Set Fixture Sampler Angle" from the sampler's property panel: turns the grids of fixture
// samplers about their centres (degrees). A sampler without a geometry of its own gets its
// default position and size with the angle; undoing that clears its geometry flag again.
// Merges with the next angle command on the same samplers in the same order.
#pragma once

#include "commands/fixture_sampler_command.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>
#include <map>

struct FixtureSamplerAngle
{
    double angle = 0.0;
    // The angle is the sampler's own from before the step (else the one the step sets).
    bool set = true;
};

class SetFixtureSamplerAngleCommand
    : public FixtureSamplerCommand<std::map<std::uint32_t, FixtureSamplerAngle>>
{
public:
    using AngleMap = std::map<std::uint32_t, FixtureSamplerAngle>;

    // Leaves out samplers that are gone and those whose own angle is already the new one; a
    // non-finite angle changes none.
    SetFixtureSamplerAngleCommand(const bitvector& samplerIds, double angle);
    ~SetFixtureSamplerAngleCommand() override;

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    // Refused when no sampler changes or one of them has gone since.
    bool prepare() override;

    const AngleMap& angles() const { return stored(); }

protected:
    void redoStep(AngleMap& angles, TimelineBuilder::OperationsMap& rebuilds) override;
    void undoStep(AngleMap& angles, TimelineBuilder::OperationsMap& rebuilds) override;
};
