#include "project/bit_ranges.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

std::string bitsText(const bitvector& bits)
{
    std::string text;
    for (std::size_t i = 0; i < bits.size(); ++i)
        text += bits.test(i) ? '1' : '0';
    return text;
}

struct SetRangeCase
{
    std::size_t size;
    std::size_t first;
    std::size_t count;
    const char* expected;
};

class SetBitRangeTest : public ::testing::TestWithParam<SetRangeCase>
{
};

TEST_P(SetBitRangeTest, SetsTheRunInsideTheSet)
{
    const SetRangeCase& c = GetParam();
    bitvector bits(c.size);
    setBitRange(bits, c.first, c.count);
    EXPECT_EQ(bitsText(bits), c.expected);
    EXPECT_EQ(bits.size(), c.size);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SetBitRangeTest,
    ::testing::Values(SetRangeCase{8, 2, 3, "00111000"}, SetRangeCase{8, 0, 1, "10000000"},
                      SetRangeCase{8, 0, 8, "11111111"}, SetRangeCase{8, 3, 0, "00000000"},
                      // Cut at the end of the set, never grown.
                      SetRangeCase{8, 6, 5, "00000011"}, SetRangeCase{8, 8, 2, "00000000"},
                      SetRangeCase{8, 100, 2, "00000000"},
                      SetRangeCase{8, 2, std::size_t(-1), "00111111"}, SetRangeCase{0, 0, 4, ""}));

TEST(SetBitRange, CrossesBlockBoundaries)
{
    bitvector bits(200);
    setBitRange(bits, 60, 80);
    EXPECT_EQ(bits.count(), 80u);
    EXPECT_FALSE(bits.test(59));
    EXPECT_TRUE(bits.test(60));
    EXPECT_TRUE(bits.test(139));
    EXPECT_FALSE(bits.test(140));
}

TEST(FindSetBitInRange, RangeEndingJustAfterTheBitFindsIt)
{
    bitvector bits(100);
    bits.set(41);
    EXPECT_TRUE(findSetBitInRange(bits, 30, 12));  // 30 ... 41
    EXPECT_FALSE(findSetBitInRange(bits, 30, 11)); // 30 ... 40
    EXPECT_FALSE(findSetBitInRange(bits, 42, 20)); // one later
    EXPECT_TRUE(findSetBitInRange(bits, 41, 1));
    EXPECT_TRUE(findSetBitInRange(bits, 0, 100));
}

TEST(FindSetBitInRange, CountZeroFindsNothing)
{
    bitvector bits(10);
    bits.set();
    EXPECT_FALSE(findSetBitInRange(bits, 3, 0));
}

TEST(FindSetBitInRange, BitsBeyondTheSetReadAsClear)
{
    bitvector bits(10);
    bits.set(9);
    EXPECT_TRUE(findSetBitInRange(bits, 9, 1000));
    EXPECT_FALSE(findSetBitInRange(bits, 10, 5));
    EXPECT_FALSE(findSetBitInRange(bits, 1000, 5));
    EXPECT_TRUE(findSetBitInRange(bits, 5, std::size_t(-1)));
    EXPECT_FALSE(findSetBitInRange(bitvector(), 0, 5));
}

TEST(FindSetBitInRange, SparseSetAcrossManyBlocks)
{
    bitvector bits(4000);
    bits.set(3999);
    EXPECT_TRUE(findSetBitInRange(bits, 1, 3999));
    EXPECT_FALSE(findSetBitInRange(bits, 0, 3999));
    bits.set(0);
    EXPECT_TRUE(findSetBitInRange(bits, 0, 1));
    EXPECT_FALSE(findSetBitInRange(bits, 1, 3998));
}

} // namespace
