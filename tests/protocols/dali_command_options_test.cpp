#include "protocols/dali_command_options.h"

#include <gtest/gtest.h>

// Interface number in the low bits (255 sent as 16), the flag in bit 6.
TEST(DaliBallastOptions, InterfaceAndFlag)
{
    struct Case
    {
        std::uint8_t interface;
        bool flag;
        std::uint8_t options;
    };
    const Case cases[] = {{0, false, 0x00}, {0, true, 0x40},    {3, false, 0x03},
                          {3, true, 0x43},  {255, false, 0x10}, {255, true, 0x50}};
    for (const Case& c : cases)
        EXPECT_EQ(daliCommandOptions(c.interface, c.flag), c.options) << int(c.interface);
}
