#include "programming/presets/effect_icons.h"

#include "programming/presets/contour_geometry.h"
#include "programming/presets/effect_helpers.h"

#include "model/programming/contour_parameters.h"

#include "zelkor_core/checker_brush.h"
#include "zelkor_core/colour_conversion.h"

#include <QImage>
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace PresetTemplates {

namespace {

constexpr std::uint8_t iconColourBits =
    RGBData::RedBit | RGBData::GreenBit | RGBData::BlueBit | RGBData::LevelBit;
constexpr int iconCheckerTile = 4;

// The pattern's profile at contour position p for an effect shape.
double shapedProfile(std::uint16_t shape, double p)
{
    switch (shape) {
    case 1: // Sine
    case 4: // Triangle
        return p <= 0.5 ? 2.0 * p : 1.0 - 2.0 * (p - 0.5);
    case 3: // Square
        return p <= 0.5 ? 0.0 : 1.0;
    case 5: // Ramp Up
        return 1.0 - p;
    default: // Cosine, Ramp Down and the others
        return p;
    }
}

// The colour present with its alpha taken away, for fading it out over the checkerboard.
RGBData withoutAlpha(const RGBData& colour)
{
    RGBData faded = colour;
    faded.level = 0;
    faded.mask |= RGBData::LevelBit;
    return faded;
}

std::size_t stepOfBand(int band, int m, std::uint8_t stepOrder)
{
    if (stepOrder == 1)
        return std::size_t(m - 1 - band);
    if (band < m || stepOrder != 2)
        return std::size_t(band);
    return std::size_t(2 * m - 2 - band);
}

} // namespace

QColor iconColour(const RGBData& colour)
{
    if ((colour.mask & iconColourBits) != iconColourBits)
        return QColor();
    return QColor::fromRgba64(quint16(colour.red * 257), quint16(colour.green * 257),
                              quint16(colour.blue * 257), quint16(colour.level * 257));
}

void paintTwoColourIcon(const RGBData& base, const RGBData& top, const ContourParameters& contour,
                        std::uint16_t shape, QPainter& painter, int width, int height)
{
    RGBData from = base;
    RGBData to = top;
    if (base.level == 0 || top.level == 0) {
        painter.fillRect(QRectF(0, 0, width, height), CheckerBrush(iconCheckerTile));
        if (base.level == 0)
            from = withoutAlpha(top);
        else
            to = withoutAlpha(base);
    }
    if (width <= 0 || height <= 0)
        return;
    TimelineBuilder::ContourGeometry geometry;
    geometry.prepare(contour, std::uint32_t(width), std::uint32_t(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double p = geometry.valueAt(std::uint32_t(x), std::uint32_t(y));
            const QColor colour = iconColour(mixColours(from, to, shapedProfile(shape, p)));
            if (!colour.isValid())
                continue;
            painter.setPen(colour);
            painter.drawPoint(x, y);
        }
    }
}

void paintStepsIcon(const std::vector<RGBData>& steps, std::uint8_t stepOrder, QPainter& painter,
                    int width, int height)
{
    const int m = int(std::min<std::size_t>(steps.size(), std::size_t(std::max(width, 0))));
    const int n = (stepOrder == 2 && m > 1) ? 2 * m - 2 : m;
    if (n == 0)
        return;
    const double bandWidth = double(width) / n;
    for (int band = 0; band < n; ++band) {
        const QColor colour = iconColour(steps[stepOfBand(band, m, stepOrder)]);
        if (colour.isValid())
            painter.fillRect(QRectF(band * bandWidth, 0, bandWidth, height), colour);
    }
}

QLinearGradient rainbowGradient(const RGBData& start, bool backwards)
{
    QLinearGradient gradient(0, 0, 1, 0);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, iconColour(start));
    float hue = 0;
    float saturation = 0;
    float value = 0;
    rgbToHsvF(start.red / 255.0f, start.green / 255.0f, start.blue / 255.0f, &hue, &saturation,
              &value);
    const float step = backwards ? -1.0f / 6 : 1.0f / 6;
    for (int i = 1; i <= 6; ++i) {
        hue += step;
        hue -= std::floor(hue);
        float red = 0;
        float green = 0;
        float blue = 0;
        hsvToRgbF(hue, saturation, value, &red, &green, &blue);
        gradient.setColorAt(i / 6.0, QColor::fromRgbF(red, green, blue, 1.0));
    }
    return gradient;
}

QPixmap twoColourIcon(const RGBData& base, const RGBData& top, const ContourParameters& contour,
                      std::uint16_t shape, int width, int height)
{
    if (width <= 0 || height <= 0)
        return QPixmap();
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintTwoColourIcon(base, top, contour, shape, painter, width, height);
    painter.end();
    return QPixmap::fromImage(image);
}

ContourParameters topToBottomIconContour()
{
    ContourParameters contour;
    contour.type = TimelineBuilder::ContourGeometry::Linear;
    contour.setAngle(90);
    contour.setSecondValue(0);
    contour.setRepeatCount(fullPart);
    // Sawtooth.
    contour.setRepeatStyle(1);
    return contour;
}

} // namespace PresetTemplates
