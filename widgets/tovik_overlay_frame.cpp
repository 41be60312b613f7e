#include "widgets/tovik_overlay_frame.h"

#include "widgets/style_painting.h"

#include <QPainter>

TovikOverlayFrame::TovikOverlayFrame(QWidget* parent) : QWidget(parent) {}

void TovikOverlayFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    paintFrame(&painter, rect(), QPen(colours.color(QPalette::AlternateBase), 1),
               colours.brush(QPalette::Window), 6);
}
