// Whether a change of a remote level came from the interface and may go to the controller: the
// shown value is not the last report, and it is a real level (NaN or an infinity from a theme's
// QML is shown but never sent).
#pragma once

#include "touch/base/remote_value.h"

#include <QColor>

#include <cmath>

namespace Touch {

inline bool isLocalLevelChange(const RemoteValue<double>& level)
{
    return !(level.value() == level.remoteValue()) && std::isfinite(level.value());
}

inline bool isLocalColourChange(const RemoteValue<QColor>& colour)
{
    return colour.value() != colour.remoteValue();
}

} // namespace Touch
