// Chevron arrow pixmaps and icons in the palette's WindowText colour, for the standard arrow
// icons of the application style and for previous and next buttons. Directions: 1 up, 2 down,
// 3 left, 4 right.
#pragma once

#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <utility>

QPixmap arrowPixmap(int direction, QPalette::ColorGroup group, int size, const QPalette& palette,
                    double pixelRatio);
// Active WindowText as (Normal, Off), Disabled WindowText as (Disabled, Off).
QIcon arrowIcon(int direction, int size, const QPalette& palette, double pixelRatio);
// The left and right arrow icons at the size of metric, in the style's own palette.
std::pair<QIcon, QIcon> arrowIconPair(QStyle::PixelMetric metric, const QStyle* style,
                                      double pixelRatio);
// One icon with pixmaps at the large, small, tool-bar and icon-view icon sizes of the style.
QIcon standardArrowIcon(const QStyle* style, int direction, double pixelRatio);
