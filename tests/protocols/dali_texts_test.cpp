// The user texts of stored DALI commands and the text of a DALI address.
#include "protocols/dali_texts.h"

#include <gtest/gtest.h>

namespace {

struct NamedValue
{
    int value;
    const char* text;
};

} // namespace

TEST(DaliTextsTest, CommandKindNames)
{
    const char* names[] = {"Direct Level",        "Recall Scene",  "Relative Level",
                           "Light Sensor",        "Motion Sensor", "Start Emergency Test",
                           "Stop Emergency Test", "Set XY Colour", "Set Colour Temperature",
                           "Set RGBWA Colour",    "Timing"};
    for (int kind = 0; kind <= 10; ++kind)
        EXPECT_EQ(Dali::txCommandName(kind), QString::fromLatin1(names[kind])) << kind;
    EXPECT_EQ(Dali::txCommandName(11), QStringLiteral("Unknown"));
    EXPECT_EQ(Dali::txCommandName(-1), QStringLiteral("Unknown"));
    EXPECT_EQ(Dali::txCommandName(255), QStringLiteral("Unknown"));
}

TEST(DaliTextsTest, RelativeLevelCommandNames)
{
    const char* names[] = {"Off",         "Fade up",           "Fade down",
                           "Step up",     "Step down",         "Step to max",
                           "Step to min", "Step down and off", "Step up and on"};
    for (int command = 0; command <= 8; ++command)
        EXPECT_EQ(Dali::relativeLevelCommandName(command), QString::fromLatin1(names[command]));
    EXPECT_EQ(Dali::relativeLevelCommandName(9), QStringLiteral("Unknown"));
}

TEST(DaliTextsTest, SensorCommandAndCurveNames)
{
    const struct
    {
        QString (*name)(int);
        NamedValue value;
    } cases[] = {
        {&Dali::lightSensorCommandName, {112, "Set light regulation point"}},
        {&Dali::lightSensorCommandName, {113, "Unknown"}},
        {&Dali::lightSensorCommandName, {116, "Unknown"}},
        {&Dali::lightSensorCommandName, {117, "Send luminance values (enable)"}},
        {&Dali::lightSensorCommandName, {118, "Send luminance values (disable)"}},
        {&Dali::lightSensorCommandName, {111, "Unknown"}},
        {&Dali::motionCommandName, {100, "Unknown"}},
        {&Dali::motionCommandName, {101, "Off"}},
        {&Dali::motionCommandName, {104, "Fading to Minimum"}},
        {&Dali::motionCommandName, {107, "unused"}},
        {&Dali::motionCommandName, {108, "Motion Detected"}},
        {&Dali::motionCommandName, {109, "Unknown"}},
        {&Dali::motionSensorCommandName, {119, "Send motion events (enable)"}},
        {&Dali::motionSensorCommandName, {120, "Send motion events (disable)"}},
        {&Dali::motionSensorCommandName, {121, "Unknown"}},
        {&Dali::dimmingCurveName, {0, "DALI Native"}},
        {&Dali::dimmingCurveName, {1, "Linear"}},
        {&Dali::dimmingCurveName, {2, "Unknown"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.name(c.value.value), QString::fromLatin1(c.value.text)) << c.value.value;
}

TEST(DaliTextsTest, AddressTexts)
{
    const QString format = QStringLiteral("Send to %1");
    const struct
    {
        std::uint16_t address;
        std::uint16_t variable;
        const char* text;
    } cases[] = {
        {0x45, 0xFFFF, "Send to address 6"},
        {0x40, 0xFFFF, "Send to address 1"},
        {0x7F, 0xFFFF, "Send to address 64"},
        {0x145, 0xFFFF, "Send to any address"},
        {0x45, 2, "Send to address from variable 3"},
        {0x83, 0xFFFF, "Send to group 3"},
        {0x80, 0xFFFF, "Send to group 0"},
        {0x83, 4, "Send to group from variable 5"},
        {0x183, 4, "Send to any group"},
        {0xC0, 0xFFFF, "Send to all ballasts"},
        {0xFF, 7, "Send to all ballasts"},
        {0x05, 0xFFFF, "Send to %1"},
        {0x105, 3, "Send to %1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Dali::addressText(format, c.address, c.variable), QString::fromLatin1(c.text))
            << std::hex << c.address;
}
