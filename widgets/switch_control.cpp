#include "widgets/switch_control.h"

#include "widgets/style_painting.h"
#include "widgets/tovik_style.h"
#include "zelkor_core/painting_helpers.h"

#include <QPainter>

SwitchControl::SwitchControl(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SwitchControl::sizeHint() const
{
    return QSize(int(scaledPixels(double(m_width))), int(scaledPixels(double(m_height))));
}

QSize SwitchControl::minimumSizeHint() const
{
    return sizeHint();
}

void SwitchControl::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    const int p = int(scaledPixels(2.0));
    const int k = int(p * 0.5);
    const bool enabled = isEnabled();
    const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;

    // Another style than the application's has no Positive/Negative roles: colourOf then falls
    // back to the nearest palette colours.
    const QColor track = TovikStyle::colourOf(
        style(), group, isChecked() ? TovikStyle::Positive : TovikStyle::Negative);
    const QColor outline = enabled ? track.darker(114) : track;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(outline, p, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(track);
    painter.drawPath(pillPath(QRectF(k, k, w - 2 * k, h - 2 * k)));

    if (hasFocus()) {
        painter.setPen(QPen(track.darker(133), int(scaledPixels(1.0)), Qt::SolidLine, Qt::SquareCap,
                            Qt::BevelJoin));
        painter.setBrush(Qt::NoBrush);
        const int m = int(scaledPixels(4.0));
        painter.drawPath(pillPath(QRectF(m, m, w - 2 * m, h - 2 * m)));
    }

    const QPalette& colours = palette();
    painter.setPen(QPen(colours.color(QPalette::Disabled, QPalette::ButtonText), p, Qt::SolidLine,
                        Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(colours.color(QPalette::Active, QPalette::Base));
    const int knobWidth = int(scaledPixels(double(m_knobWidth)));
    const int i = k + p;
    const QRect knob(isChecked() ? w - knobWidth + i : i, i, knobWidth - 2 * i, h - 2 * i);
    painter.drawPath(pillPath(QRectF(knob)));

    painter.setPen(QPen(colours.color(group, QPalette::AlternateBase), p, Qt::SolidLine,
                        Qt::SquareCap, Qt::BevelJoin));
    const int c = (knob.left() + knob.right()) / 2 + 1;
    const int top = int(scaledPixels(double(m_gripInset)));
    const int bottom = int(h - scaledPixels(double(m_gripInset)));
    for (const int x : {c - 2 * p, c, c + 2 * p})
        painter.drawLine(x, top, x, bottom);
}
