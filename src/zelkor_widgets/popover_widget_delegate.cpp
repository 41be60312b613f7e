#include "popover_widget_delegate.h"

#include <QPainter>
#include <QPalette>

namespace Popover {

WidgetDelegate::~WidgetDelegate() = default;

void WidgetDelegate::arrowEdgeChanged(int) {}

QMargins WidgetDelegate::contentsMargins(bool) const
{
    return QMargins(0, 0, 0, 0);
}

bool WidgetDelegate::isOverCloseButton(const QRect&, const QPoint&) const
{
    return false;
}

void WidgetDelegate::paint(QPainter* painter, const QRect& popoverRect, int, int, bool, bool) const
{
    painter->fillRect(popoverRect, QPalette().brush(QPalette::Current, QPalette::Window));
}

} // namespace Popover
