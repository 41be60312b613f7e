// The look of a popover: its margins per arrow edge and close button, the close button's place and
// the drawing. The built-in look is a plain window-coloured rectangle without margins.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QPainter;

namespace Popover {

class WidgetDelegate
{
public:
    virtual ~WidgetDelegate();
    // Told the popover's new arrow edge (a Qt::Edge value, or 0 when not placed beside the anchor).
    virtual void arrowEdgeChanged(int edge);
    virtual QMargins contentsMargins(bool closeButtonVisible) const;
    virtual bool isOverCloseButton(const QRect& popoverRect, const QPoint& pos) const;
    virtual void paint(QPainter* painter, const QRect& popoverRect, int arrowEdge, int arrowOffset,
                       bool closeButtonVisible, bool closeButtonHovered) const;
};

} // namespace Popover
