#include "programming/presets/fixture_sampler_fit.h"

#include <cmath>

FixtureSamplerFit::FixtureSamplerFit(std::uint32_t samplerId)
    : FixtureSamplerFit(FixtureSamplerCacheEntry(samplerId))
{
}

FixtureSamplerFit::FixtureSamplerFit(const FixtureSamplerCacheEntry& computed)
    : source(computed.owner()), elements(computed.sampledFixtures()),
      minPitchX(computed.smallestCellWidth()), minPitchY(computed.smallestCellHeight()),
      centre(computed.defaultGeometry().centre), size(computed.defaultGeometry().size),
      angle(std::int32_t(std::lround(computed.defaultGeometry().angle))),
      rows(computed.defaultGrid().rows), columns(computed.defaultGrid().columns)
{
    for (const SampledFixture& element : elements)
        angles.add(element.angle);
}
