#include "widgets/util/place_beside_rect.h"

namespace {

enum class Placement { Keep, Shift, Flip };

// 0 at the start, 0.5 at the centre, 1 at the end; values out of range stand for the start.
double anchorFraction(int anchor)
{
    switch (anchor) {
    case 1:
        return 0.5;
    case 2:
        return 1.0;
    default:
        return 0.0;
    }
}

int horizontalAnchor(int pair)
{
    return pair & 0xFF;
}

int verticalAnchor(int pair)
{
    return (pair >> 8) & 0xFF;
}

// Whether the box lies beyond the target along an axis: end of the target against start of
// the box, or the other way round.
bool opposite(int boxAnchor, int targetAnchor)
{
    return (targetAnchor == 2 && boxAnchor == 0) || (targetAnchor == 0 && boxAnchor == 2);
}

struct AxisPlacement
{
    double start = 0.0;
    double overflow = 0.0;
    Placement placement = Placement::Keep;
};

AxisPlacement placeOnAxis(double boxLength, int boxAnchor, double targetStart, double targetLength,
                          int targetAnchor, double boundsLength, bool beyondOnOtherAxis)
{
    AxisPlacement axis;
    const double point = targetStart + anchorFraction(targetAnchor) * targetLength;
    axis.start = point - anchorFraction(boxAnchor) * boxLength;
    if (axis.start < 0)
        axis.overflow = axis.start;
    else if (axis.start + boxLength - boundsLength > 0)
        axis.overflow = axis.start + boxLength - boundsLength;
    if (axis.overflow != 0)
        axis.placement = beyondOnOtherAxis ? Placement::Shift : Placement::Flip;
    return axis;
}

double resolveAxis(const AxisPlacement& axis, double boxLength, int boxAnchor, double targetStart,
                   double targetLength, int targetAnchor)
{
    switch (axis.placement) {
    case Placement::Shift:
        return axis.start - axis.overflow;
    case Placement::Flip:
        // The box's anchor moves to the target and the target's to the box.
        return targetStart + anchorFraction(boxAnchor) * targetLength -
               anchorFraction(targetAnchor) * boxLength;
    case Placement::Keep:
        break;
    }
    return axis.start;
}

// A box that still leaves the bounds, because the target's other side has no room for it
// either, slides back inside; its start stays in view when it is longer than the bounds.
double keepInside(double start, double boxLength, double boundsLength)
{
    if (start + boxLength > boundsLength)
        start = boundsLength - boxLength;
    return start < 0 ? 0.0 : start;
}

} // namespace

QPointF placeBesideRect(const QSizeF& boxSize, int boxAnchor, const QRectF& target,
                        int targetAnchor, const QSizeF& bounds)
{
    const int boxH = horizontalAnchor(boxAnchor);
    const int boxV = verticalAnchor(boxAnchor);
    const int targetH = horizontalAnchor(targetAnchor);
    const int targetV = verticalAnchor(targetAnchor);
    const AxisPlacement x = placeOnAxis(boxSize.width(), boxH, target.x(), target.width(), targetH,
                                        bounds.width(), opposite(boxV, targetV));
    AxisPlacement y = placeOnAxis(boxSize.height(), boxV, target.y(), target.height(), targetV,
                                  bounds.height(), opposite(boxH, targetH));
    if (x.placement == Placement::Shift && y.placement == Placement::Shift)
        y.placement = Placement::Flip;
    const double left = resolveAxis(x, boxSize.width(), boxH, target.x(), target.width(), targetH);
    const double top =
        resolveAxis(y, boxSize.height(), boxV, target.y(), target.height(), targetV);
    return QPointF(keepInside(left, boxSize.width(), bounds.width()),
                   keepInside(top, boxSize.height(), bounds.height()));
}
