// SacnOutputDriver: the sACN universes of a controller, keyed by universe number 0 to 63998.
#pragma once

#include "output/universe_based_output_driver.h"

class SacnOutputDriver : public UniverseBasedOutputDriver
{
public:
    using UniverseBasedOutputDriver::UniverseBasedOutputDriver;

    std::uint16_t type() const override { return 16; }

protected:
    bool acceptsKey(std::uint32_t key, const UniverseAddress& address) const override;
};
