#include "model/programming/skew_timing.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

namespace {

std::uint32_t skewStepCount(std::uint32_t count, std::uint32_t skewSteps, std::uint32_t groupSize)
{
    if (skewSteps >= 2)
        return skewSteps;
    return std::uint32_t(std::ceil(double(count) / double(groupSize)));
}

// A uniform value from 0 to d: the low bits of the next outputs, until one is at most d.
std::uint32_t drawUpTo(std::mt19937& generator, std::uint32_t d)
{
    const std::uint64_t range = std::uint64_t(d) + 1;
    unsigned bits = 0;
    while ((std::uint64_t(1) << bits) < range)
        ++bits;
    const std::uint32_t mask = bits >= 32 ? 0xFFFFFFFFu : (std::uint32_t(1) << bits) - 1;
    for (;;) {
        const std::uint32_t value = std::uint32_t(generator()) & mask;
        if (value < range)
            return value;
    }
}

} // namespace

void computeSkewTiming(SkewType type, SkewDirection direction, std::uint32_t& time,
                       std::uint32_t& delay, std::uint32_t position, std::uint32_t count,
                       const SkewStepOrder& order, std::uint32_t skewSteps,
                       std::uint32_t skewGroupSize)
{
    const std::uint32_t groupSize = skewGroupSize == 0 ? 1 : skewGroupSize;
    std::uint32_t s = position / groupSize;
    std::uint32_t n = skewStepCount(count, skewSteps, groupSize);
    if (skewSteps >= 2)
        s %= skewSteps;

    switch (direction) {
    case SkewBackwards:
        s = n - 1 - s;
        break;
    case SkewIn:
    case SkewOut: {
        const std::uint32_t half = (n + 1) / 2;
        if (half == 1)
            return;
        const std::uint32_t outer = std::min(s, n - 1 - s);
        s = direction == SkewIn ? outer : half - 1 - outer;
        n = half;
        break;
    }
    case SkewShuffled:
        if (s < order.size())
            s = order[s];
        break;
    default:
        break;
    }

    const std::uint32_t t = time;
    const auto overSteps = [n, s](std::uint32_t span) { return n < 2 ? 0 : span * s / (n - 1); };
    switch (type) {
    case SkewSnaps:
        time = 0;
        delay = overSteps(t);
        break;
    case SkewIndividually:
        time = t / n;
        delay = t * s / n;
        break;
    case SkewWave:
        time = t >> 2;
        delay = overSteps(t - (t >> 2));
        break;
    case SkewSpread:
        time = t >> 1;
        delay = overSteps(t >> 1);
        break;
    case SkewStaggered:
        time = t * (n - s) / n;
        delay = t * s / n;
        break;
    case SkewMultispeed:
        time = t * (n - s) / n;
        delay = 0;
        break;
    default:
        break;
    }
}

void makeShuffledStepOrder(SkewStepOrder& order, std::uint32_t count, std::uint32_t seed,
                           std::uint32_t skewSteps, std::uint32_t skewGroupSize)
{
    if (skewSteps < 2 && (count == 0 || skewGroupSize == 0))
        return;
    const std::uint32_t n = skewStepCount(count, skewSteps, skewGroupSize);
    order.resize(n);
    for (std::uint32_t i = 0; i < n; ++i)
        order[i] = std::uint16_t(i);
    if (n < 3)
        return;
    // std::mt19937's seeding is the published one: word 0 the seed, then
    // 1812433253 * (w ^ (w >> 30)) + i.
    std::mt19937 generator(seed);
    for (std::uint32_t i = 0; i + 3 <= n; ++i) {
        const std::uint32_t r = drawUpTo(generator, n - 2 - i);
        if (r != 0)
            std::swap(order[i], order[i + r]);
    }
}
