// The usage counts that the capacity checks read: touch stations, free function ids, the remote
// devices of one controller and the default group of a fixture type. The usage records of the
// open project answer them; the application installs them with
// PendaxOperations::setCapacityCounts.
#pragma once

#include "archive/object_base.h"

#include <cstdint>

class FixtureModelKey;

class CapacityCounts
{
public:
    virtual ~CapacityCounts();

    // The number of touch stations in the project.
    virtual std::uint32_t getStationCount() const = 0;
    // The number of project function ids still free.
    virtual std::uint32_t countFreeFunctionIds() const = 0;
    // The number of remote devices assigned to the controller, 0 when none.
    virtual std::uint32_t getRemoteDeviceCount(std::uint32_t controllerId) const = 0;
    // The id of the fixture type's default group, Archive::INVALID_OBJECT when it has none.
    virtual Archive::ObjectId findModelGroup(const FixtureModelKey& key) const = 0;
};
