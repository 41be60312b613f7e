// The QColor of an RGBData as the colour widgets show it: red, green, blue and alpha (the fourth
// channel) when all four are set, an invalid QColor otherwise.
#pragma once

#include "zelkor_core/rgb_data.h"

#include <QColor>

QColor qColourOf(const RGBData& colour);
