#include "card_test_support.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdlib>

namespace card_test_support {

std::unique_ptr<TovikStyle> makeCardTestStyle()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("theme");
    QFile file(dir.filePath("theme/palette.csv"));
    if (!file.open(QIODevice::WriteOnly))
        return nullptr;
    file.write("Negative, #ff0000, #ff0000\n"
               "AlternateBase, #800080\n"
               "WindowText, #ffffff\n");
    file.close();
    const QStringList saved = QDir::searchPaths("vlrn");
    QDir::setSearchPaths("vlrn", {dir.path()});
    auto style = std::make_unique<TovikStyle>();
    QDir::setSearchPaths("vlrn", saved);
    return style;
}

QPalette cardTestPalette()
{
    QPalette palette;
    palette.setColor(QPalette::All, QPalette::Base, QColor(0, 0, 0));
    palette.setColor(QPalette::All, QPalette::AlternateBase, QColor(0x80, 0x00, 0x80));
    palette.setColor(QPalette::All, QPalette::Highlight, QColor(0x00, 0x00, 0xff));
    palette.setColor(QPalette::All, QPalette::Text, QColor(0x00, 0xff, 0x00));
    palette.setColor(QPalette::All, QPalette::HighlightedText, QColor(0xff, 0xff, 0x00));
    palette.setColor(QPalette::All, QPalette::Window, QColor(0x30, 0x30, 0x30));
    palette.setColor(QPalette::All, QPalette::Button, QColor(0x00, 0xff, 0xff));
    return palette;
}

QImage blankCardImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

bool hasInk(const QImage& image, const QRect& area, QColor background)
{
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (image.pixel(x, y) != background.rgba())
                return true;
    return false;
}

bool hasColour(const QImage& image, const QRect& area, QColor colour)
{
    const int tolerance = 40;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (std::abs(qRed(pixel) - colour.red()) <= tolerance &&
                std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
                std::abs(qBlue(pixel) - colour.blue()) <= tolerance &&
                qAlpha(pixel) >= 255 - tolerance)
                return true;
        }
    return false;
}

} // namespace card_test_support
