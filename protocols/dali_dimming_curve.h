// The DALI dimming-curve conversion: senders of a stored DALI command whose level is given in a
// curve other than DALI's own turn it into an arc power level before sending.
#pragma once

#include <cstdint>

namespace Dali {

// Curve 0 (DALI native) gives the level unchanged; curve 1 (linear, 254 is full output) maps it
// through DALI's logarithmic curve (1 gives 51, 128 gives 229, 254 and 255 give 254). Any other
// curve reports "Unhandled DimmingCurve conversion" through the debug print and passes the level
// unchanged.
std::uint8_t convertLevel(std::uint8_t level, std::uint8_t curve);

} // namespace Dali
