// The widget size that shows a device screen at its physical size on a monitor: with the
// monitor's physical dots per inch d, the diagonal D and the render size's aspect a, the height
// d x D / sqrt(a x a + 1) and the width a x height, both rounded. An empty render size gives
// (0, 0).
#pragma once

#include <QSize>

QSize physicalViewSize(const QSize& renderSize, double diagonalInches, double dotsPerInch);
