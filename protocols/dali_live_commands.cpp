#include "protocols/dali_live_commands.h"

std::uint8_t daliLevelCode(std::uint8_t value, bool flag)
{
    const std::uint8_t level = value == 255 ? 16 : value;
    return std::uint8_t(level | (flag ? 0x40 : 0));
}

int daliCommandDuration(std::uint8_t command)
{
    switch (command) {
    case 7:
        return 320;
    case 8:
        return 220;
    case 9:
        return 360;
    default:
        return 30;
    }
}
