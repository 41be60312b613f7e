#include "output/sacn_output_driver.h"

bool SacnOutputDriver::acceptsKey(std::uint32_t key, const UniverseAddress& /*address*/) const
{
    return key <= 63998;
}
