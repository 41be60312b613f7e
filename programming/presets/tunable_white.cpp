#include "programming/presets/tunable_white.h"

#include <QPainter>

#include <algorithm>

namespace PresetTemplates {

QColor tunableWhiteColour(std::uint8_t intensity, std::uint8_t temperature)
{
    const int i = intensity;
    const int t = temperature;
    if (t <= 127)
        return QColor(i, (t + 128) * i / 255, 2 * t * i / 255);
    return QColor((510 - 2 * t) * i / 255, (383 - t) * i / 255, i);
}

QPixmap tunableWhiteSwatch(const RGBData& colour, int width, int height)
{
    if (width <= 0 || height <= 0)
        return QPixmap();
    // The HSV value in 16.16, rounded half up, brought back to 8 bits by truncation.
    const std::uint32_t brightest = std::max({colour.red, colour.green, colour.blue});
    const std::uint32_t value = (brightest * 65536u * 2u + 255u) / 510u;
    const std::uint8_t intensity = std::uint8_t((value * 255u) >> 16);

    QPixmap swatch(width, height);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    painter.setBrush(tunableWhiteColour(intensity, colour.temperature));
    painter.drawRect(0, 0, width - 2, height - 2);
    return swatch;
}

} // namespace PresetTemplates
