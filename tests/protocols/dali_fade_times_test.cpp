// The DALI fade-time table and the code of a duration.
#include "protocols/dali_fade_times.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(DaliFadeTimes, SecondsAndRatesOfEveryCode)
{
    EXPECT_FLOAT_EQ(daliFadeTimeSeconds(1), 0.7f);
    EXPECT_FLOAT_EQ(daliFadeTimeSeconds(4), 2.0f);
    EXPECT_FLOAT_EQ(daliFadeTimeSeconds(7), 5.6f);
    EXPECT_FLOAT_EQ(daliFadeTimeSeconds(13), 45.2f);
    EXPECT_FLOAT_EQ(daliFadeTimeSeconds(15), 90.5f);
    EXPECT_EQ(daliFadeTimeSeconds(0), 0.0f);
    EXPECT_EQ(daliFadeTimeSeconds(16), 0.0f);
    EXPECT_FLOAT_EQ(Dali::fadeRate(1), 357.8f);
    EXPECT_FLOAT_EQ(Dali::fadeRate(15), 2.8f);
    EXPECT_EQ(Dali::fadeRate(-1), 0.0f);
}

TEST(DaliFadeTimes, CodeOfADuration)
{
    const struct
    {
        int centiseconds;
        int code;
    } cases[] = {{0, 0},   {69, 0},  {70, 1},  {99, 1},    {100, 2},   {199, 3},     {200, 4},
                 {279, 4}, {799, 7}, {800, 8}, {9049, 14}, {9050, 15}, {100000, 15}, {-5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(daliFadeTimeCode(c.centiseconds), c.code) << c.centiseconds;
}

TEST(DaliFadeTimes, SecondsFollowTheDaliCurve)
{
    for (int code = 1; code <= 15; ++code)
        EXPECT_NEAR(daliFadeTimeSeconds(code), 0.5 * std::sqrt(std::pow(2.0, code)), 0.1) << code;
}
