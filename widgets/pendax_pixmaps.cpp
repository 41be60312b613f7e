#include "widgets/pendax_pixmaps.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOption>
#include <QTransform>

#include <algorithm>

namespace {

QPixmap turnedAboutCentre(const QPixmap& pixmap, int angle)
{
    if (angle == 0 || pixmap.isNull())
        return pixmap;
    const int halfWidth = pixmap.width() / 2;
    const int halfHeight = pixmap.height() / 2;
    QTransform transform;
    transform.translate(-halfWidth, -halfHeight);
    transform.rotate(angle, Qt::ZAxis);
    transform.translate(halfWidth, halfHeight);
    return pixmap.transformed(transform, Qt::FastTransformation);
}

int divideBy255Rounded(int value)
{
    return value >= 0 ? (value + 127) / 255 : -((-value + 127) / 255);
}

} // namespace

QPixmap rotatedPixmap(const QString& path, int angle)
{
    const QString key = QStringLiteral("$pendax-rotated-") + path + QString::number(angle);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = turnedAboutCentre(QPixmap(path), angle);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QPixmap colourisedPixmap(const QString& path, const QColor& colour, int angle)
{
    const QString key = QStringLiteral("$pendax-colourised-") + path +
                        QString::number(colour.rgba(), 16) + QString::number(angle);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int d = qBlue(p) - qRed(p);
            const int g = qGreen(p);
            const int alpha = divideBy255Rounded(qAlpha(p) * colour.alpha());
            const auto channel = [&](int c) {
                return std::clamp(g + divideBy255Rounded(c * d), 0, alpha);
            };
            line[x] = qRgba(channel(colour.red()), channel(colour.green()), channel(colour.blue()),
                            alpha);
        }
    }
    pixmap = turnedAboutCentre(QPixmap::fromImage(image), angle);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QString styleCacheKey(const QString& name, const QStyleOption* option, QSize size)
{
    // Each value is led by a separator, so values whose digits run together alike (a 12 × 34
    // control and a 123 × 4 one) never share a key.
    QString key = name;
    const auto add = [&key](qint64 value) { key += QLatin1Char(':') + QString::number(value); };
    if (option) {
        add(qint64(uint(option->state)));
        add(int(option->direction));
        if (const auto* complex = qstyleoption_cast<const QStyleOptionComplex*>(option))
            add(qint64(uint(complex->activeSubControls)));
        add(option->palette.cacheKey());
    }
    add(size.width());
    add(size.height());
    if (const auto* spinBox = qstyleoption_cast<const QStyleOptionSpinBox*>(option)) {
        add(int(spinBox->buttonSymbols));
        add(int(spinBox->stepEnabled));
        add(int(spinBox->frame));
    }
    return key;
}

QPixmap bitmapPixmap(const QPixmap& bitmap, const QColor& background, const QColor& foreground)
{
    QPixmap result(bitmap.size());
    if (result.isNull())
        return result;
    result.fill(background);
    QPainter painter(&result);
    painter.setPen(foreground);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawPixmap(0, 0, bitmap);
    return result;
}

QPixmap maskPixmap(const QPixmap& pixmap, const QColor& background, const QColor& foreground)
{
    return bitmapPixmap(QBitmap(pixmap), background, foreground);
}

QPixmap viewModePixmap(int kind, const QColor& background, const QColor& foreground)
{
    // One byte pair a row, least significant bit first.
    uchar bits[32] = {};
    const auto set = [&bits](int x, int y) { bits[y * 2 + x / 8] |= uchar(1u << (x % 8)); };
    if (kind == 0) {
        for (int row : {3, 7, 11})
            for (int y = row; y < row + 2; ++y)
                for (int x = 2; x < 14; ++x)
                    set(x, y);
    } else if (kind == 1) {
        for (int left : {2, 9})
            for (int top : {2, 9})
                for (int i = 0; i < 5; ++i) {
                    set(left + i, top);
                    set(left + i, top + 4);
                    set(left, top + i);
                    set(left + 4, top + i);
                }
    } else {
        return QPixmap();
    }
    const QBitmap bitmap = QBitmap::fromData(QSize(16, 16), bits, QImage::Format_MonoLSB);
    return bitmapPixmap(bitmap, background, foreground);
}
