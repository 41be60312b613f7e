#include "scheduling/random_colour_parameters.h"

#include "zelkor_core/colour_conversion.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr std::int64_t minimalStandardModulus = 2147483647;
constexpr double fullTurn = 65536.0;
constexpr std::uint32_t fullScale = 65536;
constexpr std::uint32_t hueWrap = 65537;

// Draws in [0, 1) from the minimal standard generator: (d - 1) / (2^31 - 2).
class UnitDraws
{
public:
    explicit UnitDraws(std::int32_t seed)
    {
        const std::int64_t reduced =
            ((std::int64_t(seed) % minimalStandardModulus) + minimalStandardModulus) %
            minimalStandardModulus;
        m_engine.seed(std::minstd_rand::result_type(reduced == 0 ? 1 : reduced));
    }

    double next() { return double(m_engine() - 1) / double(minimalStandardModulus - 1); }

private:
    std::minstd_rand m_engine;
};

bool colourIsSet(const RGBData& colour)
{
    constexpr std::uint8_t rgb = RGBData::RedBit | RGBData::GreenBit | RGBData::BlueBit;
    return (colour.mask & rgb) == rgb;
}

RGBData colourFromHsv(std::uint32_t hue, std::uint32_t saturation, std::uint32_t value)
{
    std::uint32_t r = 0;
    std::uint32_t g = 0;
    std::uint32_t b = 0;
    hsvToRgb(hue, saturation, value, &r, &g, &b);
    return RGBData::fromRgb(std::uint8_t(std::min<std::uint32_t>(r, 255)),
                            std::uint8_t(std::min<std::uint32_t>(g, 255)),
                            std::uint8_t(std::min<std::uint32_t>(b, 255)));
}

// The hue moved by the spread; truncated, taken as unsigned 32-bit and folded into 0..65536.
std::uint32_t spreadHue(std::uint32_t hue, double randomness, double draw)
{
    const double moved = randomness * (draw - 0.5) * fullTurn + double(hue);
    std::uint32_t result = std::uint32_t(std::int64_t(std::trunc(moved)));
    if (result >= hueWrap)
        result %= hueWrap;
    return result;
}

// Saturation or value pulled towards the middle by the spread, then moved by it; 0..65536.
std::uint32_t spreadLevel(std::uint32_t level, double randomness, double draw)
{
    const double pulled = std::trunc((1.0 - randomness) * (double(level) - 32768.0)) + 32768.0;
    const double moved = std::trunc(randomness * (draw - 0.5) * fullTurn + pulled);
    return std::uint32_t(std::clamp(moved, 0.0, double(fullScale)));
}

// A 32-bit Mersenne Twister with the draws the colour pair uses.
class PairDraws
{
public:
    explicit PairDraws(std::uint32_t seed) : m_engine(seed) {}

    // 0..2 from the two low bits of one output, drawn again on 3.
    int scheme()
    {
        for (;;) {
            const std::uint32_t bits = m_engine() & 3u;
            if (bits != 3)
                return int(bits);
        }
    }

    double unit()
    {
        const double first = double(m_engine());
        const double second = double(m_engine());
        const double u = (first + second * 4294967296.0) / 18446744073709551616.0;
        return u < 1.0 ? u : std::nextafter(1.0, 0.0);
    }

private:
    std::mt19937 m_engine;
};

RGBData hueColour(double hue)
{
    return colourFromHsv(std::uint32_t(hue * fullTurn), fullScale, fullScale);
}

} // namespace

RandomColourParameters RandomColourParameters::makeHueOnly(std::int32_t count, std::int32_t seed)
{
    RandomColourParameters parameters;
    parameters.seed = seed;
    parameters.count = count;
    parameters.hueRandomness = 1.0;
    parameters.saturationRandomness = 0;
    parameters.valueRandomness = 0;
    return parameters;
}

RandomColourParameters RandomColourParameters::makeWide(std::int32_t count, std::int32_t seed)
{
    RandomColourParameters parameters;
    parameters.seed = seed;
    parameters.count = count;
    parameters.hueRandomness = 0.5;
    parameters.saturationRandomness = 0.25;
    parameters.valueRandomness = 0;
    return parameters;
}

std::vector<RGBData> randomColours(const RandomColourParameters& parameters)
{
    std::vector<RGBData> colours;
    if (parameters.count <= 0)
        return colours;
    UnitDraws draws(parameters.seed);
    RGBData base = parameters.baseColour;
    if (!colourIsSet(base)) {
        const std::uint32_t hue = std::uint32_t(draws.next() * fullTurn);
        const std::uint32_t saturation = std::uint32_t(draws.next() * 32768.0 + 32768.0);
        base = colourFromHsv(hue, saturation, fullScale);
    }
    std::uint32_t baseHue = 0;
    std::uint32_t baseSaturation = 0;
    std::uint32_t baseValue = 0;
    rgbToHsv(base.red, base.green, base.blue, &baseHue, &baseSaturation, &baseValue);
    colours.reserve(std::size_t(parameters.count));
    for (std::int32_t i = 0; i < parameters.count; ++i) {
        const std::uint32_t hue = spreadHue(baseHue, parameters.hueRandomness, draws.next());
        const std::uint32_t saturation =
            spreadLevel(baseSaturation, parameters.saturationRandomness, draws.next());
        const std::uint32_t value =
            spreadLevel(baseValue, parameters.valueRandomness, draws.next());
        colours.push_back(colourFromHsv(hue, saturation, value));
    }
    return colours;
}

std::pair<RGBData, RGBData> randomColourPair(std::uint32_t seed)
{
    PairDraws draws(seed);
    switch (draws.scheme()) {
    case 2:
        return {hueColour(draws.unit()), RGBData::fromRgb(255, 255, 255)};
    case 1:
        return {RGBData::fromRgb(0, 0, 0), hueColour(draws.unit())};
    default: {
        const double t = draws.unit();
        double f = 0.3 + 0.4 * draws.unit() + t;
        if (f > 1.0)
            f -= 1.0;
        else if (f < 0.0)
            f += 1.0;
        return {hueColour(t), hueColour(f)};
    }
    }
}

std::map<double, RGBData> randomGradientStops(const RandomColourParameters& parameters)
{
    std::map<double, RGBData> stops;
    if (parameters.count <= 0)
        return stops;
    const std::vector<RGBData> colours = randomColours(parameters);
    UnitDraws draws(parameters.seed);
    const double step = parameters.count == 1 ? 1.0 : 1.0 / double(parameters.count - 1);
    const double d = parameters.positionRandomness;
    for (std::int32_t i = 0; i < parameters.count; ++i) {
        double position = (1.0 - d) * (double(i) * step - 0.5) + 0.5;
        position = std::clamp(d * (draws.next() - 0.5) + position, 0.0, 1.0);
        stops.emplace(position, colours[std::size_t(i)]);
    }
    return stops;
}
