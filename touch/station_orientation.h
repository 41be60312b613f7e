// The orientation arithmetic of a simulated touch station's screen.
#pragma once

#include "model/interface/touch_types.h"

#include <QSize>

namespace Touch {

// Landscape and Portrait swap; anything else is Unspecified.
Orientation rotatedOrientation(Orientation orientation);
// Portrait: the smaller side across; Landscape (and any other value): the larger; Unspecified:
// the size as it is.
QSize orientedSize(const QSize& size, Orientation orientation);

} // namespace Touch
