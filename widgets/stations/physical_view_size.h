// The widget size that shows a device screen at its physical size on a monitor: with the
// monitor's physical dots per inch d, the diagonal D and the render size's aspect a, the height
// d x D / sqrt(a x a + 1) and the width a x height, both rounded. An empty render size gives
// (0, 0). A size that does not fit the room a monitor leaves is scaled down to fit it.
#pragma once

#include <QSize>

QSize physicalViewSize(const QSize& renderSize, double diagonalInches, double dotsPerInch);

// The size itself when it fits into room; otherwise scaled down, keeping its aspect, until both
// sides fit (rounded, at least 1 x 1). A room without area leaves the size as it is.
QSize fittedViewSize(const QSize& size, const QSize& room);
