#include "widgets/line_widget.h"

#include "zelkor_core/painting_helpers.h"

LineWidget::LineWidget(QWidget* parent) : LineWidget(Qt::Horizontal, parent) {}

LineWidget::LineWidget(Qt::Orientation orientation, QWidget* parent) : ProxyWidget<QFrame>(parent)
{
    widget()->setLineWidth(thickness());
    widget()->setMidLineWidth(0);
    setOrientation(orientation);
}

int LineWidget::thickness() const
{
    return int(scaledPixels(2.0));
}

void LineWidget::setOrientation(Qt::Orientation orientation)
{
    const bool vertical = orientation == Qt::Vertical;
    widget()->setFrameStyle(vertical ? QFrame::VLine : QFrame::HLine);
    setSizePolicy(QSizePolicy(vertical ? QSizePolicy::Fixed : QSizePolicy::MinimumExpanding,
                              vertical ? QSizePolicy::MinimumExpanding : QSizePolicy::Fixed,
                              QSizePolicy::Line));
}

Qt::Orientation LineWidget::orientation() const
{
    return widget()->frameShape() == QFrame::VLine ? Qt::Vertical : Qt::Horizontal;
}

QSize LineWidget::sizeHint() const
{
    return minimumSizeHint();
}

QSize LineWidget::minimumSizeHint() const
{
    return orientation() == Qt::Vertical ? QSize(thickness(), 0) : QSize(0, thickness());
}
