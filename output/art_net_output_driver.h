// ArtNetOutputDriver: the Art-Net universes of a controller, keyed by their 15-bit port address (a
// number with bit 15 set is never held).
#pragma once

#include "output/universe_based_output_driver.h"

class ArtNetOutputDriver : public UniverseBasedOutputDriver
{
public:
    using UniverseBasedOutputDriver::UniverseBasedOutputDriver;

    std::uint16_t type() const override { return 4; }

protected:
    bool acceptsKey(std::uint32_t key, const UniverseAddress& address) const override;
};
