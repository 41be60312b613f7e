// The draws of one "Randomise" call: a 32-bit Mersenne Twister seeded with one value of the
// random source, giving uniform integers (boost's distribution, so that the draws of one seed
// agree on every toolchain), uniform reals and weighted choices, and further source values for
// the colour generators. Also hsv(h, s, v), the colour that randomise rules draw by hue.
#pragma once

#include "programming/presets/random_source.h"

#include "zelkor_core/rgb_data.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace PresetTemplates {

class RandomDraws
{
public:
    RandomDraws();

    // U{a..b}: uniform in a..b inclusive (a when b < a).
    int uniformInt(int a, int b);
    // [0, 1) from one output.
    float uniformFloat();
    // [0, 1) from two outputs: (first + second x 2^32) x 2^-64.
    double uniformDouble();
    // i in 0..n-1 with probability weights[i] / sum; 0 when the weights sum to 0.
    std::size_t weighted(const std::vector<unsigned>& weights);
    // A fresh value of the random source (the seed of a colour generator).
    std::uint32_t sourceValue();
    // count colours of the random palette, seeded with a fresh source value.
    std::vector<RGBData> palette(int count);
    // The random colour pair, seeded with a fresh source value.
    std::pair<RGBData, RGBData> colourPair();
    // The fade of a step as a fraction: 0, 1/8, 1/4, 3/8, 1/2 or 1, weighted 2, 1, 1, 1, 1, 2.
    double stepFadeFraction();

private:
    RandomSource m_source;
    std::mt19937 m_engine;
};

// The colour of hue h (taken modulo 1; a hue that is no number counts as 0), saturation s and
// value v by hsvToRgbF, each of red, green and blue trunc(255 x component) limited to 0..255;
// alpha 255, colour temperature 128, every component set.
RGBData hsvColour(float h, float s, float v);

} // namespace PresetTemplates
