// What the station property model condenses from the selected stations: the model class, the
// place (space, X, Y) and, from touch stations only, mobile pairing and the simulated
// orientation with whether it follows the physical panel.
#pragma once

#include "model/interface/touch_types.h"

#include "programming/presets/common_value.h"

#include <cstdint>

struct StationSelectionSummary
{
    CommonValue<unsigned> modelClass;
    CommonValue<unsigned> space;
    CommonValue<double> x;
    CommonValue<double> y;
    CommonValue<bool> allowMobilePairing;
    CommonValue<Touch::Orientation> simulationOrientation;
    CommonValue<bool> usePhysicalOrientation;
};
