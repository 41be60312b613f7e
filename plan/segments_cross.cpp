#include "plan/segments_cross.h"

bool segmentsCross(const QLineF& a, const QLineF& b)
{
    QPointF at;
    if (a.intersects(b, &at) != QLineF::BoundedIntersection)
        return false;
    return at != a.p1() && at != a.p2() && at != b.p1() && at != b.p2();
}
