// The "Style" list that wave templates offer (0 "Smooth", 1 "Snap", 2 "Bounce", 3 "Ramp") and
// the effect shape code each choice stores in the record's shape field.
#pragma once

#include "programming/presets/property_descriptor.h"

#include <cstdint>

namespace PresetTemplates {

// 0, 1, 2, 3 give Sine (1), Square (3), Triangle (4) and Ramp Down (6); anything larger Sine.
std::uint16_t waveShapeForStyle(std::uint32_t style);
// Square, Triangle and Ramp Down read as 1, 2 and 3; every other shape as 0.
std::uint32_t waveStyleOfShape(std::uint16_t shape);
// The "Style" row of the four choices.
DiscreteProperty waveStyleProperty();

} // namespace PresetTemplates
