// The usage counts of the capacity checks, answered by the usage records of the open project.
// The application installs one with PendaxOperations::setCapacityCounts when it starts.
#pragma once

#include "operations/capacity_counts.h"

class UsageCapacityCounts : public CapacityCounts
{
public:
    std::uint32_t getStationCount() const override;
    std::uint32_t countFreeFunctionIds() const override;
    std::uint32_t getRemoteDeviceCount(std::uint32_t controllerId) const override;
    Archive::ObjectId findModelGroup(const FixtureModelKey& key) const override;
};
