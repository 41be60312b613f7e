// "Reset Fixture Sampler Geometry" from the sampler's property panel: the samplers go back to
// their automatic layout (both the geometry and the grid flags cleared); undo restores exactly
// the values and flags each one had. Never merges.
#pragma once

#include "commands/fixture_sampler_command.h"

#include "model/fixture_sampler.h"
#include "model/fixture_sampler_geometry.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>
#include <vector>

struct FixtureSamplerResetEntry
{
    std::uint32_t samplerId = 0;
    FixtureSamplerGeometry geometry;
    bool geometryWasSet = false;
    FixtureSampler::Grid grid;
    bool gridWasSet = false;
};

class ResetFixtureSamplerGeometryCommand
    : public FixtureSamplerCommand<std::vector<FixtureSamplerResetEntry>>
{
public:
    using Entry = FixtureSamplerResetEntry;

    // One entry per existing sampler that has a geometry or a grid of its own.
    explicit ResetFixtureSamplerGeometryCommand(const bitvector& samplerIds);
    ~ResetFixtureSamplerGeometryCommand() override;

    // Refused without entries or when one of their samplers has gone since.
    bool prepare() override;
    const std::vector<Entry>& entries() const { return stored(); }

protected:
    void redoStep(std::vector<Entry>& saved, TimelineBuilder::OperationsMap& rebuilds) override;
    void undoStep(std::vector<Entry>& saved, TimelineBuilder::OperationsMap& rebuilds) override;
};
