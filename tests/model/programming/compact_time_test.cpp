#include "model/programming/compact_time.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct EncodeCase
{
    std::int32_t centiseconds;
    std::uint16_t code;
};

struct DecodeCase
{
    std::uint16_t code;
    std::uint32_t centiseconds;
};

} // namespace

TEST(CompactTime, EncodesEachRangeAtItsBoundaries)
{
    const EncodeCase cases[] = {
        {0, 0x0000},          {1, 0x0001},        {200, 200},         {8191, 0x1FFF},
        {8192, 0x2000},       {8199, 0x2000},     {8200, 0x2001},     {10000, 0x20B5},
        {10005, 0x20B5},      {90109, 0x3FFF},    {90110, 0x4000},    {1728489, 0x7FFF},
        {1728490, 0x8000},    {34495090, 0xFFFF}, {34496089, 0xFFFF}, {34496090, 0xFFFF},
        {0x7FFFFFFF, 0xFFFF},
    };
    for (const EncodeCase& c : cases)
        EXPECT_EQ(compactTimeEncode(c.centiseconds), c.code) << c.centiseconds;
}

TEST(CompactTime, NegativeTimesEncodeToZero)
{
    for (std::int32_t t : {-1, -8191, -65536, INT32_MIN})
        EXPECT_EQ(compactTimeEncode(t), 0) << t;
}

TEST(CompactTime, DecodesEachRangeAtItsBoundaries)
{
    const DecodeCase cases[] = {
        {0x0000, 0},     {0x1FFF, 8191},    {0x2000, 8190},    {0x20B5, 10000},    {0x3FFF, 90100},
        {0x4000, 90090}, {0x7FFF, 1728390}, {0x8000, 1728090}, {0xFFFF, 34495090},
    };
    for (const DecodeCase& c : cases)
        EXPECT_EQ(compactTimeDecode(c.code), c.centiseconds) << std::hex << c.code;
}

TEST(CompactTime, DecodedTimeIsBelowTheEncodedByLessThanOneStep)
{
    for (std::int32_t t = 0; t <= 34496089; t += (t < 100000 ? 1 : 997)) {
        const std::uint32_t back = compactTimeDecode(compactTimeEncode(t));
        const std::uint32_t step = t <= 8191 ? 1 : t <= 90109 ? 10 : t <= 1728489 ? 100 : 1000;
        ASSERT_LE(back, std::uint32_t(t)) << t;
        ASSERT_LT(std::uint32_t(t) - back, step) << t;
    }
}

TEST(CompactTime, EveryCodeRoundTrips)
{
    for (std::uint32_t code = 0; code <= 0xFFFF; ++code) {
        const std::uint32_t t = compactTimeDecode(std::uint16_t(code));
        // 0x2000 and up repeat the tail of the range below; those codes read back as the
        // first code of the overlap's upper range.
        ASSERT_EQ(compactTimeDecode(compactTimeEncode(std::int32_t(t))), t) << code;
    }
}

TEST(CompactTime, MillisecondCallersDivideByTen)
{
    const std::uint16_t code = compactTimeEncode(2000 / 10);
    EXPECT_EQ(code, 200);
    EXPECT_EQ(compactTimeDecode(code) * 10, 2000u);
}
