#include "protocols/dali_command_options.h"

std::uint8_t daliCommandOptions(std::uint8_t interface, bool flag)
{
    const unsigned number = interface == 255 ? 16u : interface;
    return std::uint8_t(number | (flag ? 1u << 6 : 0u));
}
