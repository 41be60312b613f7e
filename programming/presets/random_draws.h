// The draws of one "Randomise" call: a 32-bit Mersenne Twister seeded with one value of the
// random source, giving uniform integers (boost's distribution, so that the draws of one seed
// agree on every toolchain), uniform reals and weighted choices, and further source values for
// the colour generators.
#pragma once

#include "programming/presets/random_source.h"

#include <cstddef>
#include <cstdint>
#include <random>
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

private:
    RandomSource m_source;
    std::mt19937 m_engine;
};

} // namespace PresetTemplates
