// OutputDrivers: the factory that makes the engine's output drivers, one per output kind with a
// driver (1 DMX, 4 Art-Net, 8 KiNET, 16 sACN, 64 MUV DMX, 128 FQW DMX, 256 FQW SDI).
// The application installs it into `ControllerOutputs` before the engine adds universes.
#pragma once

#include "components/lx_engine/playback/output_driver.h"

#include <cstdint>
#include <memory>

namespace OutputDrivers {

// The driver of a kind for a controller, null for a kind without one. The FQW form follows the
// kind (128 DMX, 256 SDI), so the flag is not needed.
std::unique_ptr<OutputDriver> make(std::uint16_t type, std::int32_t controllerId, bool flag);
// Installs `make` as the engine's driver factory and answers the previous factory.
OutputDriverFactory install();

} // namespace OutputDrivers
