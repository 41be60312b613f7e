#include "model/enumeration_names.h"

#include "model/programming/contour_parameters.h"

#include <gtest/gtest.h>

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
}
