// Conversion between the colour stops of the program's gradients and Qt's gradient stops, for
// the effect preset renderers. A colour with all four colour channels set is a valid colour;
// any other is an invalid QColor, and back.
#pragma once

#include "model/programming/colour_gradient.h"

#include <QGradientStops>

namespace LxEngine {

// One Qt stop per gradient stop, in position order.
QGradientStops toGradientStops(const ColourGradient::Stops& stops);
// The first of several stops at one position wins.
ColourGradient::Stops fromGradientStops(const QGradientStops& stops);

} // namespace LxEngine
