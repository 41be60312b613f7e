#include "widgets/theme_brushes.h"

#include "widgets/tovik_style.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

QBrush hatchBrush(int n, const QColor& first, const QColor& second, double pixelRatio)
{
    const double side = 2.0 * n;
    const int deviceSide = int(side * pixelRatio);
    // No square to paint on (a length or ratio of zero or less): no brush rather than a painter
    // on a null pixmap.
    if (n <= 0 || !(pixelRatio > 0) || deviceSide <= 0)
        return QBrush();
    QPixmap pixmap(deviceSide, deviceSide);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (second.isValid()) {
        painter.fillRect(QRectF(0, 0, side, side), first);
        painter.setBrush(second);
    } else {
        painter.setBrush(first);
    }
    const QPolygonF band(
        QVector<QPointF>{{double(n), 0.0}, {side, 0.0}, {0.0, side}, {0.0, double(n)}});
    const QPolygonF corner(QVector<QPointF>{{side, double(n)}, {side, side}, {double(n), side}});
    painter.drawPolygon(band);
    painter.drawPolygon(corner);
    painter.end();
    return QBrush(pixmap);
}

QBrush statusBrush(const QStyle* style, int kind, double pixelRatio)
{
    const QPalette palette = QApplication::palette();
    const QColor positive = TovikStyle::colourOf(style, QPalette::Current, TovikStyle::Positive);
    switch (kind) {
    case 1:
        return QBrush(positive);
    case 2:
        return hatchBrush(8, positive, palette.color(QPalette::AlternateBase), pixelRatio);
    case 3:
        return hatchBrush(8, palette.color(QPalette::Text), palette.color(QPalette::AlternateBase),
                          pixelRatio);
    default:
        return QBrush();
    }
}

QColor displayColour(const QColor& colour)
{
    if (!colour.isValid())
        return colour;
    if (colour == QColor(Qt::transparent))
        return QApplication::palette().color(QPalette::Current, QPalette::AlternateBase);
    return colour;
}
