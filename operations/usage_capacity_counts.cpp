#include "operations/usage_capacity_counts.h"

#include "appengine/usage_tracker.h"

#include <limits>

std::uint32_t UsageCapacityCounts::getStationCount() const
{
    const std::uint64_t count = UsageTracker::getStationCount();
    return count > std::numeric_limits<std::uint32_t>::max()
               ? std::numeric_limits<std::uint32_t>::max()
               : std::uint32_t(count);
}

std::uint32_t UsageCapacityCounts::countFreeFunctionIds() const
{
    return std::uint32_t(UsageTracker::countFreeFunctionIds());
}

std::uint32_t UsageCapacityCounts::getRemoteDeviceCount(std::uint32_t controllerId) const
{
    return UsageTracker::getRemoteDeviceCount(controllerId);
}

Archive::ObjectId UsageCapacityCounts::findModelGroup(const FixtureModelKey& key) const
{
    return UsageTracker::findModelGroup(key);
}
