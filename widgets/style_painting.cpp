#include "widgets/style_painting.h"

#include "zelkor_core/painting_helpers.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QStyle>

#include <algorithm>

namespace {

// Half the pen width when the pen strokes at all, so the stroke stays inside the rectangle.
double penInset(const QPen& pen)
{
    return pen.style() == Qt::NoPen ? 0.0 : pen.widthF() / 2.0;
}

QPen outlinePen(const QColor& colour, double width)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

void paintFrame(QPainter* painter, const QRect& rect, const QPen& pen, const QBrush& brush,
                int radius)
{
    const QPen oldPen = painter->pen();
    const QBrush oldBrush = painter->brush();
    const QPainter::RenderHints oldHints = painter->renderHints();
    painter->setPen(pen);
    painter->setBrush(brush);
    painter->setRenderHint(QPainter::Antialiasing);
    const double e = penInset(pen);
    const double r = scaledPixels(double(radius));
    painter->drawRoundedRect(
        QRectF(rect.x() + e, rect.y() + e, rect.width() - 2 * e, rect.height() - 2 * e), r, r,
        Qt::AbsoluteSize);
    painter->setPen(oldPen);
    painter->setBrush(oldBrush);
    painter->setRenderHints(oldHints, true);
}

void paintRoundedFrame(QPainter* painter, const QRectF& rect, const QPen& pen, const QBrush& brush,
                       double radius)
{
    const QPen oldPen = painter->pen();
    const QBrush oldBrush = painter->brush();
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    painter->setPen(pen);
    painter->setBrush(brush);
    painter->setRenderHint(QPainter::Antialiasing);
    const double e = penInset(pen);
    const QRectF middle = rect.adjusted(e, e, -e, -e);
    if (pen.style() == Qt::SolidLine && e > 0 && middle.width() > 2 * e &&
        middle.height() > 2 * e) {
        // A solid outline is filled as a ring (the pen's width about the middle line): the
        // antialiased stroker costs several times the rasterizer's fill of the same shape.
        painter->setPen(Qt::NoPen);
        painter->drawRoundedRect(middle, radius, radius, Qt::AbsoluteSize);
        QPainterPath ring;
        ring.setFillRule(Qt::OddEvenFill);
        ring.addRoundedRect(rect, radius + e, radius + e, Qt::AbsoluteSize);
        const double innerRadius = std::max(0.0, radius - e);
        ring.addRoundedRect(middle.adjusted(e, e, -e, -e), innerRadius, innerRadius,
                            Qt::AbsoluteSize);
        painter->fillPath(ring, pen.brush());
    } else {
        painter->drawRoundedRect(middle, radius, radius, Qt::AbsoluteSize);
    }
    painter->setPen(oldPen);
    painter->setBrush(oldBrush);
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}

void paintColouredFrame(QPainter* painter, const QRect& rect, const QColor& border,
                        const QColor& fill, int radius)
{
    const QPen pen =
        border.isValid() ? outlinePen(border, int(scaledPixels(2.0))) : QPen(Qt::NoPen);
    const QBrush brush = fill.isValid() ? QBrush(fill, Qt::SolidPattern) : QBrush(Qt::NoBrush);
    paintFrame(painter, rect, pen, brush, radius);
}

void paintChevron(QPainter* painter, int direction, const QRectF& box, const QPen& pen)
{
    const double x = box.x();
    const double y = box.y();
    const double w = box.width();
    const double h = box.height();
    QPointF points[3];
    switch (direction) {
    case 1: // up
        points[0] = {x, y + h};
        points[1] = {x + w / 2, y};
        points[2] = {x + w, y + h};
        break;
    case 2: // down
        points[0] = {x, y};
        points[1] = {x + w / 2, y + h};
        points[2] = {x + w, y};
        break;
    case 3: // left
        points[0] = {x + w, y};
        points[1] = {x, y + h / 2};
        points[2] = {x + w, y + h};
        break;
    case 4: // right
        points[0] = {x, y};
        points[1] = {x + w, y + h / 2};
        points[2] = {x, y + h};
        break;
    default:
        return;
    }
    QPainterPath path(points[0]);
    path.lineTo(points[1]);
    path.lineTo(points[2]);
    const QPainter::RenderHints oldHints = painter->renderHints();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->strokePath(path, pen);
    painter->setRenderHints(oldHints, true);
}

void paintCheckMark(QPainter* painter, const QPalette& palette, const QRect& rect, bool enabled)
{
    const QPointF o(rect.x() + (rect.width() - 8) / 2, rect.y() + (rect.height() - 6) / 2);
    const QColor colour =
        palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    QPainterPath path(o + QPointF(0, 4));
    path.lineTo(o + QPointF(2, 6));
    path.lineTo(o + QPointF(8, 0));
    painter->strokePath(path, outlinePen(colour, scaledPixels(2.0)));
}

QPainterPath pillPath(const QRectF& rect)
{
    const double x = rect.x();
    const double y = rect.y();
    const double w = rect.width();
    const double h = rect.height();
    const double r = h / 2;
    QPainterPath path(QPointF(x + r, y));
    path.lineTo(x + w - r, y);
    path.arcTo(QRectF(x + w - h, y, h, h), 90, -180);
    path.lineTo(x + r, y + h);
    path.arcTo(QRectF(x, y, h, h), 270, -180);
    return path;
}

void paintDot(QPainter* painter, const QPointF& centre, const QBrush& brush)
{
    const QPen oldPen = painter->pen();
    const QBrush oldBrush = painter->brush();
    const QPainter::RenderHints oldHints = painter->renderHints();
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    painter->setRenderHint(QPainter::Antialiasing);
    const double r = scaledPixels(4.0);
    painter->drawEllipse(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r));
    painter->setPen(oldPen);
    painter->setBrush(oldBrush);
    painter->setRenderHint(QPainter::Antialiasing, oldHints.testFlag(QPainter::Antialiasing));
}

QColor shadeColour(const QColor& colour, int factor)
{
    return colour.lightnessF() > 0.25 ? colour.darker(factor) : colour.lighter(factor);
}

int textMnemonicFlags(const QStyle* style, const QStyleOption* option, const QWidget* widget)
{
    int flags = Qt::TextShowMnemonic;
    if (!style->styleHint(QStyle::SH_UnderlineShortcut, option, widget))
        flags |= Qt::TextHideMnemonic;
    return flags;
}
