// What the removal of one station took away, as the database handed it out (with its sequence
// number), so that the restore can put it back: the station and the remote device that was
// bound to it (a null handle when it had none).
#pragma once

#include "model/remote_device.h"
#include "model/station.h"

#include "archive/const_object_ptr.h"

#include <vector>

struct RemovedStation
{
    Archive::ConstObjectPtr<Station> station;
    Archive::ConstObjectPtr<RemoteDevice> remoteDevice;
};

// Removal records in ascending station-id order.
using RemovedStationList = std::vector<RemovedStation>;
