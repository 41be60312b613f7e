// What the fixture property model condenses from the selected fixture instances: their common
// shape, position, size and angle, and the box spanned by their reference points (left and top
// stay at the largest double while no instance was seen).
#pragma once

#include "model/element_shape.h"

#include "programming/presets/common_value.h"

#include <limits>

struct FixtureInstanceSelectionSummary
{
    CommonValue<ElementShape> shape;
    CommonValue<double> x;
    CommonValue<double> y;
    CommonValue<unsigned> width;
    CommonValue<unsigned> height;
    CommonValue<unsigned> angle;
    double left = std::numeric_limits<double>::max();
    double top = std::numeric_limits<double>::max();
    double boxWidth = 0.0;
    double boxHeight = 0.0;
};
