#include "widgets/top_level_tile_widget.h"

#include "widgets/style_painting.h"
#include "zelkor_core/painting_helpers.h"

#include <QPainter>

TopLevelTileWidget::TopLevelTileWidget(QWidget* parent) : QWidget(parent) {}

void TopLevelTileWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF tile(0, 0, width(), height());
    paintRoundedFrame(&painter, tile, QPen(Qt::NoPen),
                      palette().brush(QPalette::Current, QPalette::Window), scaledPixels(6.0));
}
