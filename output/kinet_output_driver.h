// KinetOutputDriver: the KiNET ports of a controller, keyed by power supply and port. Frames
// carry the power supply's protocol version, Chromasic flag and IPv4 address; a port whose power
// supply has left the project is skipped.
#pragma once

#include "output/universe_based_output_driver.h"

class KinetOutputDriver : public UniverseBasedOutputDriver
{
public:
    using UniverseBasedOutputDriver::UniverseBasedOutputDriver;

    std::uint16_t type() const override { return 8; }
    // (port & 0x0F) | (power-supply id << 4).
    std::uint32_t universeKey(const UniverseAddress& address) const override;

protected:
    bool acceptsKey(std::uint32_t key, const UniverseAddress& address) const override;
};
