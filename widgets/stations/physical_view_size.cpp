#include "widgets/stations/physical_view_size.h"

#include <algorithm>
#include <cmath>

QSize physicalViewSize(const QSize& renderSize, double diagonalInches, double dotsPerInch)
{
    if (renderSize.width() <= 0 || renderSize.height() <= 0)
        return QSize(0, 0);
    const double aspect = double(renderSize.width()) / renderSize.height();
    const double height = dotsPerInch * diagonalInches / std::sqrt(aspect * aspect + 1);
    return QSize(int(std::lround(aspect * height)), int(std::lround(height)));
}

QSize fittedViewSize(const QSize& size, const QSize& room)
{
    if (room.width() <= 0 || room.height() <= 0 || size.width() <= 0 || size.height() <= 0)
        return size;
    if (size.width() <= room.width() && size.height() <= room.height())
        return size;
    const double scale =
        std::min(double(room.width()) / size.width(), double(room.height()) / size.height());
    // Rounding may not carry a side past the room.
    const int width = std::min(room.width(), int(std::lround(size.width() * scale)));
    const int height = std::min(room.height(), int(std::lround(size.height() * scale)));
    return QSize(std::max(1, width), std::max(1, height));
}
