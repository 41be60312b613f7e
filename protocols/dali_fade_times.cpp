#include "protocols/dali_fade_times.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<float, 15> daliFadeSeconds = {0.7f,  1.0f,  1.4f,  2.0f,  2.8f,
                                                   4.0f,  5.6f,  8.0f,  11.3f, 16.0f,
                                                   22.6f, 32.0f, 45.2f, 64.0f, 90.5f};

constexpr std::array<float, 15> daliFadeRates = {357.8f, 253.0f, 178.9f, 126.5f, 89.4f,
                                                 63.2f,  44.7f,  31.6f,  22.4f,  15.8f,
                                                 11.2f,  7.9f,   5.6f,   3.9f,   2.8f};

// The upper bound of each code's durations (hundredths of a second); above the last is 15.
const std::array<int, 15>& daliFadeCodeBounds()
{
    static const std::array<int, 15> bounds = {69,   99,   139,  199,  279,  399,  559, 799,
                                               1129, 1599, 2259, 3199, 4519, 6399, 9049};
    return bounds;
}

} // namespace

namespace Dali {

float fadeRate(int code)
{
    return code >= 1 && code <= 15 ? daliFadeRates[std::size_t(code - 1)] : 0.0f;
}

} // namespace Dali

float daliFadeTimeSeconds(int code)
{
    return code >= 1 && code <= 15 ? daliFadeSeconds[std::size_t(code - 1)] : 0.0f;
}

int daliFadeTimeCode(int centiseconds)
{
    const auto& bounds = daliFadeCodeBounds();
    const auto it = std::lower_bound(bounds.begin(), bounds.end(), centiseconds);
    return int(it - bounds.begin());
}
