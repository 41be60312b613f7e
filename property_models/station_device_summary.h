// What the station property model knows of the physical panels behind the selected stations:
// whether they are reachable on the network and the orientation they report (Unspecified for
// a panel that cannot be reached).
#pragma once

#include "model/interface/touch_types.h"

#include "programming/presets/common_value.h"

struct StationDeviceSummary
{
    CommonValue<bool> reachable;
    CommonValue<Touch::Orientation> orientation;

    bool operator==(const StationDeviceSummary& other) const
    {
        return reachable == other.reachable && orientation == other.orientation;
    }
    bool operator!=(const StationDeviceSummary& other) const { return !(*this == other); }
};
