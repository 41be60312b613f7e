// The user text of a touch station's orientation, in translation context "Touch"; shared by the
// station configuration, the remote device configuration and the simulated station, none of
// which needs the touch runtime for it. A value outside the list gives an empty text.
#pragma once

#include "model/interface/touch_types.h"

#include <QString>

namespace Touch {

QString orientationName(Orientation orientation);

} // namespace Touch
