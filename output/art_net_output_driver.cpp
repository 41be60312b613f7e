#include "output/art_net_output_driver.h"

bool ArtNetOutputDriver::acceptsKey(std::uint32_t key, const UniverseAddress& /*address*/) const
{
    return key <= 0x7FFF;
}
