// Whether two segments cross: they meet within both at a point that is none of their four end
// points, so segments that only touch at a vertex do not cross.
#pragma once

#include <QLineF>

bool segmentsCross(const QLineF& a, const QLineF& b);
