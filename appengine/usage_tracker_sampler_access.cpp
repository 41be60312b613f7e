#include "appengine/usage_tracker_sampler_access.h"

#include "appengine/usage_tracker.h"

#include "archive/const_object_ptr.h"

std::uint64_t UsageTrackerSamplerAccess::findPixelMatrixOwner(std::uint32_t pixelMatrixId) const
{
    return UsageTracker::findPixelMatrixOwner(pixelMatrixId);
}

void UsageTrackerSamplerAccess::getInstancesOfFixture(std::uint32_t fixtureId,
                                                      Bits& instances) const
{
    UsageTracker::getInstancesOfFixture(fixtureId, instances);
}

UsageTrackerSamplerAccess::Bits UsageTrackerSamplerAccess::getFixturesInSpace(std::uint32_t spaceId,
                                                                              int mode) const
{
    return UsageTracker::getFixturesInSpace(spaceId, mode);
}

UsageTrackerSamplerAccess::Bits
UsageTrackerSamplerAccess::getSubSpaces(std::uint32_t spaceId, int mode, bool includeSelf) const
{
    return UsageTracker::getSubSpaces(spaceId, UsageTracker::SubSpaceOptions{mode, includeSelf});
}

Archive::ConstObjectPtr<Space>
UsageTrackerSamplerAccess::findSpaceByNumber(std::uint32_t spaceId) const
{
    return Archive::ConstObjectPtr<Space>::findCurrent(spaceId);
}
