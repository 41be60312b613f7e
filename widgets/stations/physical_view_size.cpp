#include "widgets/stations/physical_view_size.h"

#include <cmath>

QSize physicalViewSize(const QSize& renderSize, double diagonalInches, double dotsPerInch)
{
    if (renderSize.width() <= 0 || renderSize.height() <= 0)
        return QSize(0, 0);
    const double aspect = double(renderSize.width()) / renderSize.height();
    const double height = dotsPerInch * diagonalInches / std::sqrt(aspect * aspect + 1);
    return QSize(int(std::lround(aspect * height)), int(std::lround(height)));
}
