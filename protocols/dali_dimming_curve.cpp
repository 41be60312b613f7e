#include "protocols/dali_dimming_curve.h"

#include "zelkor_core/assertions.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Arc power of every linear level: round(1 + (253 / 3) * (log10(100 * x / 254) + 1)), at most
// 254; level 0 stays off.
std::array<std::uint8_t, 256> makeLinearToArcPower()
{
    std::array<std::uint8_t, 256> table{};
    for (int x = 1; x < 256; ++x) {
        const double arc = 1.0 + (253.0 / 3.0) * (std::log10(100.0 * x / 254.0) + 1.0);
        table[std::size_t(x)] = std::uint8_t(std::min(254L, std::lround(arc)));
    }
    return table;
}

} // namespace

namespace Dali {

std::uint8_t convertLevel(std::uint8_t level, std::uint8_t curve)
{
    switch (curve) {
    case 0:
        return level;
    case 1: {
        static const std::array<std::uint8_t, 256> linearToArcPower = makeLinearToArcPower();
        return linearToArcPower[level];
    }
    default:
        // Stored data may hold a curve this program never writes: report it and send the level
        // as given rather than stop.
        reportError("Unhandled DimmingCurve conversion", __LINE__, "dali");
        return level;
    }
}

} // namespace Dali
