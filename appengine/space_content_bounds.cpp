#include "appengine/space_content_bounds.h"

#include <cfloat>

QRectF boundsToRect(const QRectF& bounds)
{
    if (bounds.left() == DBL_MAX)
        return QRectF(0, 0, 0, 0);
    return bounds;
}
