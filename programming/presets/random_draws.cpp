#include "programming/presets/random_draws.h"

#include "scheduling/random_colour_parameters.h"
#include "zelkor_core/colour_conversion.h"

#include <boost/random/uniform_int_distribution.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// trunc(255 x), limited to 0..255; NaN is 0.
std::uint8_t componentByte(float x)
{
    if (!(x > 0.0f))
        return 0;
    return std::uint8_t(std::min(255.0f, std::trunc(255.0f * x)));
}

} // namespace

namespace PresetTemplates {

RandomDraws::RandomDraws()
{
    m_engine.seed(m_source());
}

int RandomDraws::uniformInt(int a, int b)
{
    if (b <= a)
        return a;
    return boost::random::uniform_int_distribution<int>(a, b)(m_engine);
}

float RandomDraws::uniformFloat()
{
    const float u = float(double(m_engine()) / 4294967296.0);
    // Rounding to single precision may reach 1.
    return u < 1.0f ? u : std::nextafter(1.0f, 0.0f);
}

double RandomDraws::uniformDouble()
{
    const double first = double(m_engine());
    const double second = double(m_engine());
    const double u = (first + second * 4294967296.0) / 18446744073709551616.0;
    return u < 1.0 ? u : std::nextafter(1.0, 0.0);
}

std::size_t RandomDraws::weighted(const std::vector<unsigned>& weights)
{
    const std::uint64_t sum = std::accumulate(weights.begin(), weights.end(), std::uint64_t(0));
    if (sum == 0)
        return 0;
    std::uint64_t pick =
        boost::random::uniform_int_distribution<std::uint64_t>(0, sum - 1)(m_engine);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (pick < weights[i])
            return i;
        pick -= weights[i];
    }
    return weights.size() - 1;
}

std::uint32_t RandomDraws::sourceValue()
{
    return m_source();
}

std::vector<RGBData> RandomDraws::palette(int count)
{
    return randomColours(RandomColourParameters::makeHueOnly(count, std::int32_t(m_source())));
}

std::pair<RGBData, RGBData> RandomDraws::colourPair()
{
    return randomColourPair(m_source());
}

double RandomDraws::stepFadeFraction()
{
    return double(weighted({2, 1, 1, 1, 1, 0, 0, 0, 2})) * 0.125;
}

RGBData hsvColour(float h, float s, float v)
{
    float red = 0;
    float green = 0;
    float blue = 0;
    hsvToRgbF(std::isfinite(h) ? h : 0.0f, s, v, &red, &green, &blue);
    return RGBData::fromRgb(componentByte(red), componentByte(green), componentByte(blue));
}

} // namespace PresetTemplates
