#include "scheduling/views/view_transform.h"

#include "zelkor_core/painting_helpers.h"

#include <climits>

namespace Scheduling {

const QRectF ViewTransform::unitSquare(0.0, 0.0, 1.0, 1.0);

void ViewTransform::setTransform(const QTransform& newTransform)
{
    if (newTransform == transform)
        return;
    transform = newTransform;
    inverse = newTransform.inverted();
    cellSize = newTransform.mapRect(unitSquare).size();
}

void ViewTransform::setViewportRect(const QRect& rect)
{
    viewportSize = QSize(rect.right() + 1, rect.bottom() + 1);
}

QPoint ViewTransform::bodyOrigin() const
{
    return QPoint(viewMargins.left() + headerExtents.width(),
                  viewMargins.top() + headerExtents.height());
}

QPoint ViewTransform::bodyBottomRight() const
{
    return QPoint(viewportSize.width() - viewMargins.right(),
                  viewportSize.height() - viewMargins.bottom());
}

QPoint ViewTransform::scrollOffset() const
{
    return QPoint(static_cast<int>(-transform.dx()), static_cast<int>(-transform.dy()));
}

QTransform ViewTransform::withoutVerticalScroll() const
{
    QTransform copy = transform;
    return copy.translate(0.0, -transform.dy() / transform.m22());
}

QTransform ViewTransform::withoutHorizontalScroll() const
{
    QTransform copy = transform;
    return copy.translate(-transform.dx() / transform.m11(), 0.0);
}

QMarginsF ViewTransform::marginsToF(const Margins& margins)
{
    return QMarginsF(scaledPixels(double(margins.left)), scaledPixels(double(margins.top)),
                     scaledPixels(double(margins.right)), scaledPixels(double(margins.bottom)));
}

QMarginsF ViewTransform::scaledItemMargins() const
{
    return marginsToF(itemMargins);
}

QMarginsF ViewTransform::scaledViewMargins() const
{
    return marginsToF(
        {viewMargins.left(), viewMargins.top(), viewMargins.right(), viewMargins.bottom()});
}

double ViewTransform::scaledItemSpacing() const
{
    return scaledPixels(double(itemSpacing));
}

double ViewTransform::scaledItemThickness() const
{
    return scaledPixels(double(itemThickness));
}

double ViewTransform::laneExtent(int stackingOrientation) const
{
    const QMarginsF margins = scaledItemMargins();
    if (stackingOrientation == 1)
        return cellSize.width() - margins.left() - margins.right();
    return cellSize.height() - margins.top() - margins.bottom();
}

int ViewTransform::effectiveVisibleItemCount() const
{
    return visibleItemCountValid ? visibleItemCount : INT_MAX;
}

void ViewTransform::setVisibleItemCount(int count)
{
    visibleItemCount = count;
    visibleItemCountValid = true;
}

} // namespace Scheduling
