#include "model/enumeration_names.h"

#include "model/programming/contour_parameters.h"

#include "protocols/device_types.h"

#include "key_echo_translator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

namespace {

ContourParameters contourOf(std::uint16_t type)
{
    ContourParameters c;
    c.type = type;
    return c;
}

} // namespace

TEST(EnumerationNames, ContourTypes)
{
    const char* names[] = {"Linear", "Radial",       "Conical", "Square",
                           "Noise",  "Perlin Noise", "Bilinear"};
    for (int type = 0; type < 7; ++type)
        EXPECT_EQ(contourTypeName(type), QString::fromLatin1(names[type]));
    for (int type : {-1, 7, 8, 9, 1000})
        EXPECT_TRUE(contourTypeName(type).isEmpty()) << type;
}

TEST(EnumerationNames, RepeatsAndTextChangeBehaviours)
{
    EXPECT_EQ(contourRepeatName(0), QStringLiteral("None"));
    EXPECT_EQ(contourRepeatName(1), QStringLiteral("Sawtooth"));
    EXPECT_EQ(contourRepeatName(2), QStringLiteral("Triangle"));
    EXPECT_TRUE(contourRepeatName(3).isEmpty());
    EXPECT_TRUE(contourRepeatName(-1).isEmpty());
    EXPECT_EQ(textChangeBehaviourName(0), QStringLiteral("Immediately"));
    EXPECT_EQ(textChangeBehaviourName(1), QStringLiteral("On Loop"));
    EXPECT_EQ(textChangeBehaviourName(2), QStringLiteral("On Release"));
    EXPECT_TRUE(textChangeBehaviourName(3).isEmpty());
}

TEST(EnumerationNames, ContourText)
{
    ContourParameters linear = contourOf(0);
    linear.setAngle(90);
    linear.setRepeatStyle(2);
    linear.setRepeatCount(131072);
    EXPECT_EQ(contourText(linear),
              QStringLiteral("Linear, Angle 90, Repeat Style Triangle, Repeat Count 2"));
    linear.setRepeatStyle(0);
    EXPECT_EQ(contourText(linear), QStringLiteral("Linear, Angle 90, Repeat Style None"));
    linear.setRepeatStyle(7);
    EXPECT_EQ(contourText(linear),
              QStringLiteral("Linear, Angle 90, Repeat Style , Repeat Count 2"));

    ContourParameters square = contourOf(3);
    square.setRepeatStyle(1);
    square.setRepeatCount(98304);
    EXPECT_EQ(contourText(square),
              QStringLiteral("Square, Repeat Style Sawtooth, Repeat Count 1.5"));

    ContourParameters bilinear = contourOf(6);
    bilinear.setAngle(45);
    EXPECT_EQ(contourText(bilinear), QStringLiteral("Bilinear, Angle 45, Repeat Style None"));

    ContourParameters noise = contourOf(4);
    noise.setSeed(321);
    EXPECT_EQ(contourText(noise), QStringLiteral("Noise, Seed 321"));

    ContourParameters perlin = contourOf(5);
    perlin.setXScale(3);
    perlin.setYScale(4);
    perlin.setDepth(5);
    perlin.setSeed(6);
    EXPECT_EQ(contourText(perlin),
              QStringLiteral("Perlin Noise, X Scale 3, Y Scale 4, Depth 5, Seed 6"));

    for (std::uint16_t type : {7, 8, 9})
        EXPECT_TRUE(contourText(contourOf(type)).isEmpty()) << type;

    // The largest stored count, 65535.99998 in 16.16 fixed point, reads in six significant
    // digits under the general format.
    ContourParameters radial = contourOf(1);
    radial.setRepeatStyle(2);
    radial.setRepeatCount(0xFFFFFFFFu);
    EXPECT_EQ(contourText(radial),
              QStringLiteral("Radial, Repeat Style Triangle, Repeat Count 65536"));
}

namespace {

struct EnumerationCase
{
    const char* function;
    int value;
    const char* text;
};

} // namespace

TEST(EnumerationNames, EnumerationNameTableInAndOutOfRange)
{
    const std::function<QString(int)> functions[] = {
        [](int v) { return tagSetTypeName(v); },
        [](int v) { return buttonStateName(v); },
        [](int v) { return contentTargetPropertyName(v); },
        [](int v) { return logLevelName(v); },
        [](int v) { return logCategoryName(v); },
        [](int v) { return targetCategoryName(v, 0); },
    };
    const char* names[] = {"tagSetTypeName", "buttonStateName", "contentTargetPropertyName",
                           "logLevelName",   "logCategoryName", "targetCategoryName"};
    const EnumerationCase cases[] = {
        {"tagSetTypeName", 0, "Occupancy"},
        {"tagSetTypeName", 1, "Day or night"},
        {"tagSetTypeName", 2, "24-hour rhythm"},
        {"tagSetTypeName", 3, "Type of day"},
        {"tagSetTypeName", 4, "Opening times"},
        {"tagSetTypeName", 5, "Emergency"},
        {"tagSetTypeName", 6, "Season"},
        {"tagSetTypeName", 7, "Daylight"},
        {"tagSetTypeName", 8, "Rotary dial"},
        {"tagSetTypeName", 9, ""},
        {"tagSetTypeName", 10, "Orlume Output"},
        {"tagSetTypeName", 11, ""},
        {"tagSetTypeName", 254, "Custom"},
        {"tagSetTypeName", 255, ""},
        {"tagSetTypeName", 256 + 7, ""},
        {"tagSetTypeName", -1, ""},
        {"buttonStateName", 0, "Low"},
        {"buttonStateName", 1, "High"},
        {"buttonStateName", 2, "Low Held"},
        {"buttonStateName", 3, "Low Repeat"},
        {"buttonStateName", 4, "Clicked"},
        {"buttonStateName", 5, ""},
        {"buttonStateName", -1, ""},
        {"contentTargetPropertyName", 0, "None"},
        {"contentTargetPropertyName", 1, "Rotation"},
        {"contentTargetPropertyName", 2, "X Position"},
        {"contentTargetPropertyName", 3, "Y Position"},
        {"contentTargetPropertyName", 4, "Blur"},
        {"contentTargetPropertyName", 5, "Unknown"},
        {"contentTargetPropertyName", 7, "Unknown"},
        {"contentTargetPropertyName", -1, "Unknown"},
        {"logLevelName", 0, "Critical"},
        {"logLevelName", 1, "Terse"},
        {"logLevelName", 2, "Normal"},
        {"logLevelName", 3, "Extended"},
        {"logLevelName", 4, "Verbose"},
        {"logLevelName", 5, "Debug"},
        {"logLevelName", 6, ""},
        {"logLevelName", -1, ""},
        {"logCategoryName", 0, "System"},
        {"logCategoryName", 1, "Project"},
        {"logCategoryName", 2, "Time"},
        {"logCategoryName", 3, "Output"},
        {"logCategoryName", 4, "IO"},
        {"logCategoryName", 5, "Trigger"},
        {"logCategoryName", 6, "Controller API"},
        {"logCategoryName", 7, "DALI"},
        {"logCategoryName", 8, ""},
        {"logCategoryName", -1, ""},
        {"targetCategoryName", 0, "Groups"},
        {"targetCategoryName", 1, "Pixel Matrix"},
        {"targetCategoryName", 2, "Scene"},
        {"targetCategoryName", 3, "DALI"},
        {"targetCategoryName", 5, ""},
        {"targetCategoryName", -1, ""},
    };
    for (const EnumerationCase& c : cases) {
        const auto at = std::find_if(std::begin(names), std::end(names),
                                     [&](const char* n) { return qstrcmp(n, c.function) == 0; });
        ASSERT_NE(at, std::end(names)) << c.function;
        const auto& function = functions[at - std::begin(names)];
        EXPECT_EQ(function(c.value), QString::fromUtf8(c.text)) << c.function << " " << c.value;
    }
    // Category 4 names the device type of the brand column.
    for (std::uint8_t brand = 0; brand <= 6; ++brand)
        EXPECT_EQ(targetCategoryName(4, brand), deviceTypeName(4, brand, false)) << int(brand);
    EXPECT_FALSE(targetCategoryName(4, 0).isEmpty());
}

TEST(EnumerationNames, EnumerationNameOfContentTargetPropertiesIsMadeOnce)
{
    EXPECT_EQ(&contentTargetPropertyName(2), &contentTargetPropertyName(2));
    EXPECT_EQ(&contentTargetPropertyName(9), &contentTargetPropertyName(-4));
}

TEST(EnumerationNames, EnumerationNameOfSignalStatus)
{
    const struct
    {
        int state;
        bool hadSignal;
        bool keepCase;
        const char* text;
    } cases[] = {
        {0, true, false, "signal lost"},
        {0, true, true, "Signal lost"},
        {0, false, false, "no signal"},
        {0, false, true, "No signal"},
        {1, false, true, "Signal found"},
        {1, true, false, "signal found"},
        {2, true, true, ""},
        {-1, false, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(signalStatusText(c.state, c.hadSignal, c.keepCase), QString::fromLatin1(c.text))
            << c.state << c.hadSignal << c.keepCase;
}

TEST(EnumerationNames, EnumerationNameLookupsUseTheirContextAndDisambiguation)
{
    const ModelTest::EchoedTranslations echo;
    const struct
    {
        QString text;
        const char* expected;
    } cases[] = {
        {tagSetTypeName(7), "[TagSet::Type|Daylight|]"},
        {tagSetTypeName(254), "[TagSet::Type|Custom|]"},
        {buttonStateName(2), "[QObject|Low Held|]"},
        {logLevelName(5), "[QObject|Debug|]"},
        {logCategoryName(6), "[QObject|Controller API|]"},
        {targetCategoryName(1, 0), "[QObject|Pixel Matrix|]"},
        {contourTypeName(5), "[QObject|Perlin Noise|Contour type]"},
        {contourRepeatName(0), "[QObject|None|Contour repeat]"},
        {textChangeBehaviourName(1), "[QObject|On Loop|Text Change Behaviour]"},
        {signalStatusText(0, true, true), "[QObject|Signal lost|]"},
        {signalStatusText(0, false, true), "[QObject|No signal|]"},
        {signalStatusText(1, false, true), "[QObject|Signal found|]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, QString::fromUtf8(c.expected));

    ContourParameters linear = contourOf(0);
    linear.setAngle(30);
    linear.setRepeatStyle(1);
    linear.setRepeatCount(65536);
    EXPECT_EQ(contourText(linear),
              QStringLiteral("[QObject|Linear|Contour type][QObject|, Angle 30, Repeat Style "
                             "[QObject|Sawtooth|Contour repeat]|][QObject|, Repeat Count 1|]"));
    ContourParameters perlin = contourOf(5);
    EXPECT_EQ(contourText(perlin),
              QStringLiteral("[QObject|Perlin Noise|Contour type]"
                             "[QObject|, X Scale 0, Y Scale 0, Depth 0, Seed 0|]"));
}
