// The seeded random source of the effects' reproducible choices: the minimal standard generator
// (x := x * 48271 mod 2147483647) with uniform integer draws by Boost.Random's bucket method,
// so that one payload seed gives the same choices on every toolchain. One engine belongs to one
// element's effect state on one build worker.
#pragma once

#include <boost/random/linear_congruential.hpp>

#include <cstdint>

namespace PresetTemplates {

class MinimalStandardEngine
{
public:
    // A seed of 0 acts as 1.
    explicit MinimalStandardEngine(std::uint32_t seed = 1);

    void seed(std::uint32_t seed);
    // The next state, 1..2147483646.
    std::uint32_t operator()();
    // Uniform in low..high; no step is taken when high is not above low (the answer is low).
    std::int32_t uniform(std::int32_t low, std::int32_t high);
    // Uniform in [low, high): (x - 1) / 2147483646 scaled onto the range, drawn again while it
    // reaches high; low without a step when the range is empty or not finite.
    double uniformReal(double low, double high);

private:
    boost::random::minstd_rand m_engine;
};

} // namespace PresetTemplates
