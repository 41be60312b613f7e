// The small painting helpers of the application style, also used by the cards, the list
// delegates and the plan items: rounded frames, chevrons, the check mark, the pill outline, the
// dot, the shading of a colour for pressed and hovered states, and the mnemonic flags of
// labels. Lengths in logical pixels.
#pragma once

#include <QBrush>
#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QRectF>

class QPainter;
class QPalette;
class QStyle;
class QStyleOption;
class QWidget;

// A rounded rectangle inside rect, inset by half the pen width so that the stroke stays inside;
// antialiasing stays on afterwards.
void paintFrame(QPainter* painter, const QRect& rect, const QPen& pen, const QBrush& brush,
                int radius);
// The same on a floating-point rectangle with an unscaled radius; the render hints come back.
void paintRoundedFrame(QPainter* painter, const QRectF& rect, const QPen& pen, const QBrush& brush,
                       double radius);
// paintFrame with a 2-pixel border pen and a solid fill; an invalid colour leaves out its part.
void paintColouredFrame(QPainter* painter, const QRect& rect, const QColor& border,
                        const QColor& fill, int radius);
// An open three-point chevron in box pointing in direction (1 up, 2 down, 3 left, 4 right).
void paintChevron(QPainter* painter, int direction, const QRectF& box, const QPen& pen);
// The check mark of a check box, centred in rect, in ButtonText.
void paintCheckMark(QPainter* painter, const QPalette& palette, const QRect& rect, bool enabled);
// The outline of a pill (a rectangle with half-circle ends) filling rect.
QPainterPath pillPath(const QRectF& rect);
// A filled dot of radius 4 centred on centre.
void paintDot(QPainter* painter, const QPointF& centre, const QBrush& brush);
// Darker by factor for light colours, lighter by factor for very dark ones.
QColor shadeColour(const QColor& colour, int factor);
// The text flags of a label that may hold a mnemonic ("&Open"): the ampersand is never drawn;
// the letter after it is underlined only while the style's SH_UnderlineShortcut says so.
int textMnemonicFlags(const QStyle* style, const QStyleOption* option, const QWidget* widget);
