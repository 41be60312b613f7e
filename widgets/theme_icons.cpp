#include "widgets/theme_icons.h"

#include "zelkor_core/painting_helpers.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QStyle>

namespace {

const QString& themeIconFolder()
{
    static const QString folder = QStringLiteral("vlrn:/icons/");
    return folder;
}

const QString& themeIconExtension()
{
    static const QString extension = QStringLiteral(".svg");
    return extension;
}

} // namespace

QString themeIconSuffix(QIcon::Mode mode, QIcon::State state)
{
    if (mode == QIcon::Normal && state == QIcon::On)
        return QStringLiteral("_active");
    if (mode == QIcon::Disabled && state == QIcon::On)
        return QStringLiteral("_active_disabled");
    if (mode == QIcon::Disabled && state == QIcon::Off)
        return QStringLiteral("_disabled");
    if (mode == QIcon::Selected && state == QIcon::Off)
        return QStringLiteral("_selected");
    return QString();
}

namespace {

void addThemeIconFile(QIcon& icon, QStringView name, QIcon::Mode mode, QIcon::State state)
{
    const QString path =
        themeIconFolder() + name.toString() + themeIconSuffix(mode, state) + themeIconExtension();
    if (QFile::exists(path))
        icon.addFile(path, QSize(), mode, state);
}

} // namespace

QIcon createThemeIcon(QStringView name, std::initializer_list<ThemeIconVariant> variants)
{
    QIcon icon;
    for (const auto& [mode, state] : variants)
        addThemeIconFile(icon, name, mode, state);
    return icon;
}

QIcon createThemeIcon(QStringView name, const QList<QPair<QIcon::Mode, QIcon::State>>& variants)
{
    QIcon icon;
    for (const auto& variant : variants)
        addThemeIconFile(icon, name, variant.first, variant.second);
    return icon;
}

QString themeIconPath(const QString& name)
{
    return themeIconFolder() + name + themeIconExtension();
}

QIcon tintedThemeIcon(const QString& path, const QPalette& palette, int size)
{
    QIcon source;
    source.addFile(path, QSize(), QIcon::Normal, QIcon::Off);
    const int side = scaledPixels(size);
    const QPixmap pixmap = source.pixmap(QSize(side, side));
    QIcon icon;
    icon.addPixmap(tintPixmap(pixmap, palette.color(QPalette::Current, QPalette::Button)),
                   QIcon::Normal, QIcon::Off);
    icon.addPixmap(tintPixmap(pixmap, palette.color(QPalette::Current, QPalette::ButtonText)),
                   QIcon::Normal, QIcon::On);
    return icon;
}

QPixmap tintPixmap(const QPixmap& pixmap, const QColor& colour)
{
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb rgb = colour.rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), qAlpha(line[x]));
    }
    QPixmap tinted = QPixmap::fromImage(image);
    tinted.setDevicePixelRatio(pixmap.devicePixelRatio());
    return tinted;
}

QPixmap colourSwatchPixmap(const QStyle* style, const QColor& colour, int size)
{
    if (size <= 0)
        return QPixmap();
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    const QPalette palette = style ? style->standardPalette() : QApplication::palette();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette.color(QPalette::Current, QPalette::WindowText));
    pen.setWidth(1);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), 50, 50, Qt::RelativeSize);
    painter.end();
    return pixmap;
}

QIcon colourSwatchIcon(const QStyle* style, const QColor& colour, int size)
{
    QIcon icon;
    icon.addPixmap(colourSwatchPixmap(style, colour, size), QIcon::Normal, QIcon::Off);
    return icon;
}
