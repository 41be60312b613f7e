#include "components/lx_engine/playback/gradient_stops.h"

#include <algorithm>

namespace LxEngine {

namespace {

constexpr std::uint8_t colourChannels =
    RGBData::RedBit | RGBData::GreenBit | RGBData::BlueBit | RGBData::LevelBit;

std::uint16_t gradientWide(std::uint8_t value)
{
    return std::uint16_t(value * 257);
}

std::uint8_t gradientByte(int value)
{
    return std::uint8_t(std::clamp(value, 0, 255));
}

} // namespace

QGradientStops toGradientStops(const ColourGradient::Stops& stops)
{
    QGradientStops result;
    result.reserve(int(stops.size()));
    for (const auto& stop : stops) {
        const RGBData& c = stop.second;
        const QColor colour =
            (c.mask & colourChannels) == colourChannels
                ? QColor(QRgba64::fromRgba64(gradientWide(c.red), gradientWide(c.green),
                                             gradientWide(c.blue), gradientWide(c.level)))
                : QColor();
        result.append({stop.first, colour});
    }
    return result;
}

ColourGradient::Stops fromGradientStops(const QGradientStops& stops)
{
    ColourGradient::Stops result;
    for (const QGradientStop& stop : stops) {
        const QColor& c = stop.second;
        const RGBData colour =
            c.isValid()
                ? RGBData(gradientByte(c.red()), gradientByte(c.green()), gradientByte(c.blue()),
                          gradientByte(c.alpha()), 0x80, RGBData::AllChannels)
                : RGBData();
        result.emplace(stop.first, colour);
    }
    return result;
}

} // namespace LxEngine
