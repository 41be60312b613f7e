// The one record that maps a schedule view's logical cells to viewport pixels, together with the
// item layout settings. Shared by the view (which writes it), its renderer, mouse handler, guide
// geometry and item geometry (which read it).
#pragma once

#include <QMargins>
#include <QMarginsF>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QTransform>

namespace Scheduling {

struct ViewTransform
{
    struct Margins
    {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    static const QRectF unitSquare;

    // Stores a differing transform with its inverse and the cell size it gives.
    void setTransform(const QTransform& newTransform);
    void setViewportRect(const QRect& rect);
    // Where logical (0, 0) lies in the viewport when nothing is scrolled.
    QPoint bodyOrigin() const;
    QPoint bodyBottomRight() const;
    QPoint scrollOffset() const;
    // The transform with its y (x) translation cancelled, for horizontal (vertical) headers.
    QTransform withoutVerticalScroll() const;
    QTransform withoutHorizontalScroll() const;
    static QMarginsF marginsToF(const Margins& margins);
    QMarginsF scaledItemMargins() const;
    QMarginsF scaledViewMargins() const;
    double scaledItemSpacing() const;
    double scaledItemThickness() const;
    bool isFixedThickness() const { return stretchItems == 0; }
    // The usable cell size across the lane: orientation 1 the width, otherwise the height, less
    // the item margins on that axis.
    double laneExtent(int stackingOrientation) const;
    int effectiveVisibleItemCount() const;
    void setVisibleItemCount(int count);
    void invalidateVisibleItemCount() { visibleItemCountValid = false; }

    QTransform transform;
    QTransform inverse;
    QSizeF cellSize{1.0, 1.0};
    QMargins viewMargins;
    QSize headerExtents{0, 0};
    QSize viewportSize{0, 0};
    Margins itemMargins;
    int itemSpacing = 0;
    int stretchItems = 1;
    int itemThickness = 0;
    int visibleItemCount = 0;
    bool visibleItemCountValid = false;
    int orientation = 2;
};

} // namespace Scheduling
