#include "touch/station_orientation.h"

#include <algorithm>

namespace Touch {

Orientation rotatedOrientation(Orientation orientation)
{
    switch (orientation) {
    case Orientation::Landscape:
        return Orientation::Portrait;
    case Orientation::Portrait:
        return Orientation::Landscape;
    default:
        return Orientation::Unspecified;
    }
}

QSize orientedSize(const QSize& size, Orientation orientation)
{
    const int smaller = std::min(size.width(), size.height());
    const int larger = std::max(size.width(), size.height());
    switch (orientation) {
    case Orientation::Unspecified:
        return size;
    case Orientation::Portrait:
        return QSize(smaller, larger);
    default:
        return QSize(larger, smaller);
    }
}

} // namespace Touch
