// The colour shown on screen for tunable-white light: an intensity and a colour temperature
// (0 warmest amber, 255 coolest sky blue) mapped to an opaque RGB colour, and a swatch of a
// colour painted that way (the White template's icon). Main thread (the swatch paints).
#pragma once

#include "zelkor_core/rgb_data.h"

#include <QColor>
#include <QPixmap>

#include <cstdint>

namespace PresetTemplates {

// Warm temperatures keep red at the intensity, cool ones blue; integer arithmetic throughout.
QColor tunableWhiteColour(std::uint8_t intensity, std::uint8_t temperature);
// A pixmap of the size filled with the colour's tunable-white colour (its brightest component
// as the intensity, its colour temperature) inside a one-pixel black outline from (0, 0) to
// (width - 2, height - 2); null for an empty size.
QPixmap tunableWhiteSwatch(const RGBData& colour, int width, int height);

} // namespace PresetTemplates
