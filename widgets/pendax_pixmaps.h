// Pixmap helpers of the second application style: images turned about their centre and
// recoloured arrows kept in QPixmapCache, cache keys of styled controls, and one-bit patterns.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

class QStyleOption;

// The image at path turned clockwise by angle degrees about its centre, loaded once per angle.
QPixmap rotatedPixmap(const QString& path, int angle);

// The image at path recoloured to colour (see the arrow recolouring of the style) and turned by
// angle, built once per path, colour and angle.
QPixmap colourisedPixmap(const QString& path, const QColor& colour, int angle);

// A QPixmapCache key that changes with everything that changes a control's drawing: the name,
// then each value as a number after a colon.
QString styleCacheKey(const QString& name, const QStyleOption* option, QSize size);

// The bitmap's set bits in foreground over background.
QPixmap bitmapPixmap(const QPixmap& bitmap, const QColor& background, const QColor& foreground);
QPixmap maskPixmap(const QPixmap& pixmap, const QColor& background, const QColor& foreground);
// A 16 × 16 view-mode symbol: kind 0 a list, kind 1 a grid; null for any other kind.
QPixmap viewModePixmap(int kind, const QColor& background, const QColor& foreground);
