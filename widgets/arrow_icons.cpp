#include "widgets/arrow_icons.h"

#include "widgets/style_painting.h"
#include "zelkor_core/painting_helpers.h"

#include <QPainter>

QPixmap arrowPixmap(int direction, QPalette::ColorGroup group, int size, const QPalette& palette,
                    double pixelRatio)
{
    const int device = int(size * pixelRatio);
    QPixmap pixmap(device, device);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    const double w = scaledPixels(2.0);
    const QPen pen(QBrush(palette.color(group, QPalette::WindowText)), w, Qt::SolidLine,
                   Qt::SquareCap, Qt::BevelJoin);
    const double g = size - w;
    const bool vertical = direction == 1 || direction == 2;
    const QRectF box = vertical ? QRectF(w / 2, (size - g / 2) / 2, g, g / 2)
                                : QRectF((size - g / 2) / 2, w / 2, g / 2, g);
    QPainter painter(&pixmap);
    paintChevron(&painter, direction, box, pen);
    return pixmap;
}

QIcon arrowIcon(int direction, int size, const QPalette& palette, double pixelRatio)
{
    QIcon icon;
    icon.addPixmap(arrowPixmap(direction, QPalette::Active, size, palette, pixelRatio),
                   QIcon::Normal, QIcon::Off);
    icon.addPixmap(arrowPixmap(direction, QPalette::Disabled, size, palette, pixelRatio),
                   QIcon::Disabled, QIcon::Off);
    return icon;
}

std::pair<QIcon, QIcon> arrowIconPair(QStyle::PixelMetric metric, const QStyle* style,
                                      double pixelRatio)
{
    const int size = style->pixelMetric(metric);
    const QPalette palette = style->standardPalette();
    return {arrowIcon(3, size, palette, pixelRatio), arrowIcon(4, size, palette, pixelRatio)};
}

QIcon standardArrowIcon(const QStyle* style, int direction, double pixelRatio)
{
    const QPalette palette = style->standardPalette();
    QIcon icon;
    for (QStyle::PixelMetric metric : {QStyle::PM_LargeIconSize, QStyle::PM_SmallIconSize,
                                       QStyle::PM_ToolBarIconSize, QStyle::PM_IconViewIconSize}) {
        const int size = style->pixelMetric(metric);
        icon.addPixmap(arrowPixmap(direction, QPalette::Active, size, palette, pixelRatio),
                       QIcon::Normal, QIcon::Off);
        icon.addPixmap(arrowPixmap(direction, QPalette::Disabled, size, palette, pixelRatio),
                       QIcon::Disabled, QIcon::Off);
    }
    return icon;
}
