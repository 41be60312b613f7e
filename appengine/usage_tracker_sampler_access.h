// The fixture sampler mapping's view of the usage records, answered by the usage tracker. The
// application installs one with `FixtureSamplerMapping::setUsage` for its lifetime, so the
// samplers of spaces and space groups find their owners and contents.
#pragma once

#include "model/fixture_sampler_usage_access.h"

class UsageTrackerSamplerAccess : public FixtureSamplerUsageAccess
{
public:
    std::uint64_t findPixelMatrixOwner(std::uint32_t pixelMatrixId) const override;
    void getInstancesOfFixture(std::uint32_t fixtureId, Bits& instances) const override;
    Bits getFixturesInSpace(std::uint32_t spaceId, int mode) const override;
    Bits getSubSpaces(std::uint32_t spaceId, int mode, bool includeSelf) const override;
    Archive::ConstObjectPtr<Space> findSpaceByNumber(std::uint32_t spaceId) const override;
};
