// Reproducible random colours for the effect presets: a list of colours spread around a base
// colour, and a pair of default colours, each made from a seed so that the same seed always gives
// the same colours. The preset templates seed them with a value of the system's random source
// when the user asks for random parameters.
#pragma once

#include "zelkor_core/rgb_data.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct RandomColourParameters
{
    std::int32_t seed = 0;
    // Used when red, green and blue are all marked set; otherwise a random base is drawn.
    RGBData baseColour;
    // Spreads as fractions of the full range: the hue of a turn, saturation and value of 1.
    double hueRandomness = 1.0;
    double saturationRandomness = 0;
    double valueRandomness = 0;
    std::int32_t count = 0;
    double positionRandomness = 0;

    // A random base, hue spread over the whole circle, saturation and value of the base.
    static RandomColourParameters makeHueOnly(std::int32_t count, std::int32_t seed);
    // A random base, hue spread over half a turn, saturation over a quarter, value kept.
    static RandomColourParameters makeWide(std::int32_t count, std::int32_t seed);
};

// Exactly count opaque colours (none for a count of 0 or less), drawn from a minimal standard
// generator seeded with the seed.
std::vector<RGBData> randomColours(const RandomColourParameters& parameters);

// The colours of randomColours as gradient stops: spread evenly from 0 to 1 and moved by the
// position randomness (a second generator seeded alike), clamped to 0..1; a repeated position
// keeps its first colour. A count of 1 gives one stop, at 0 when the position is not moved.
std::map<double, RGBData> randomGradientStops(const RandomColourParameters& parameters);

// Two opaque colours of one of three schemes (two hues apart, black and a hue, a hue and white),
// drawn from a Mersenne Twister seeded with the seed.
std::pair<RGBData, RGBData> randomColourPair(std::uint32_t seed);
