#include "zelkor_core/containers/bitvector.h"
#include "zelkor_core/containers/set_bit_walk.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace Zelkor;

namespace {

bitvector bitsOf(std::size_t size, std::initializer_list<std::size_t> ids)
{
    bitvector bits(size);
    for (std::size_t id : ids)
        bits.set(id);
    return bits;
}

std::vector<std::pair<std::size_t, std::size_t>> runsOf(const bitvector& bits)
{
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    forEachRun(bits, [&](std::size_t first, std::size_t last) { runs.emplace_back(first, last); });
    return runs;
}

} // namespace

TEST(BitSet, MakeSetsOnlyTheGivenId)
{
    const bitvector bits = makeBitvector(20, 7);
    EXPECT_EQ(bits.size(), 20u);
    EXPECT_EQ(bits.count(), 1u);
    EXPECT_TRUE(bits.test(7));
    EXPECT_EQ(makeBitvector(20).count(), 0u);
    EXPECT_EQ(makeBitvector(5, 5).count(), 0u);
}

TEST(BitSet, SetBitGrowsWithClearUnusedBits)
{
    bitvector bits = bitsOf(10, {3});
    EXPECT_TRUE(setBit(bits, 70, true));
    EXPECT_EQ(bits.size(), 71u);
    EXPECT_EQ(bits.count(), 2u);
    EXPECT_TRUE(bits.test(3));
    EXPECT_TRUE(bits.test(70));
    // The bits past the size in the last block stay 0.
    std::vector<std::uint64_t> blocks;
    boost::to_block_range(bits, std::back_inserter(blocks));
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[1], std::uint64_t(1) << 6);
}

TEST(BitSet, SetBitWithoutGrowRefusesBeyondSize)
{
    bitvector bits(10);
    EXPECT_FALSE(setBit(bits, 10, false));
    EXPECT_EQ(bits.size(), 10u);
    EXPECT_TRUE(bits.none());
    EXPECT_TRUE(setBit(bits, 9, false));
    EXPECT_TRUE(bits.test(9));
}

TEST(BitSet, TestClearAndFlipRespectTheSize)
{
    bitvector bits = bitsOf(8, {2});
    EXPECT_TRUE(testBit(bits, 2));
    EXPECT_FALSE(testBit(bits, 3));
    EXPECT_FALSE(testBit(bits, 8));
    EXPECT_FALSE(testBit(bits, 100000));
    EXPECT_TRUE(clearBit(bits, 2));
    EXPECT_FALSE(bits.test(2));
    EXPECT_FALSE(clearBit(bits, 8));
    EXPECT_TRUE(flipBit(bits, 4, false));
    EXPECT_TRUE(bits.test(4));
    EXPECT_TRUE(flipBit(bits, 4, false));
    EXPECT_FALSE(bits.test(4));
    EXPECT_FALSE(flipBit(bits, 9, false));
    EXPECT_EQ(bits.size(), 8u);
    EXPECT_TRUE(flipBit(bits, 9, true));
    EXPECT_EQ(bits.size(), 10u);
    EXPECT_TRUE(bits.test(9));
}

TEST(BitSet, SetBitIdsVisitsAscending)
{
    std::vector<std::size_t> seen;
    const bitvector bits = bitsOf(200, {150, 0, 64, 63});
    for (std::size_t id : setBitIds(bits))
        seen.push_back(id);
    EXPECT_EQ(seen, (std::vector<std::size_t>{0, 63, 64, 150}));
    const bitvector empty(30);
    EXPECT_TRUE(setBitIds(empty).begin() == setBitIds(empty).end());
    const bitvector none;
    EXPECT_TRUE(setBitIds(none).begin() == setBitIds(none).end());
}

TEST(BitSet, VisitSetBitsWalksBlocksAscendingAsSetBitIdsDoes)
{
    // Across block edges, a full block, and a set larger than the walk's stack buffer.
    bitvector full = bitsOf(130, {0, 129});
    for (std::size_t id = 64; id < 128; ++id)
        full.set(id);
    for (const bitvector& bits :
         {bitsOf(200, {150, 0, 64, 63}), full, bitsOf(5000, {1, 4095, 4096, 4999}), bitvector(30),
          bitvector()}) {
        std::vector<std::size_t> walked;
        visitSetBits(bits, [&](std::size_t id) { walked.push_back(id); });
        std::vector<std::size_t> iterated;
        for (std::size_t id : setBitIds(bits))
            iterated.push_back(id);
        EXPECT_EQ(walked, iterated) << bits.size();
    }
}

TEST(BitSet, ForEachRunGivesMaximalRuns)
{
    using Runs = std::vector<std::pair<std::size_t, std::size_t>>;
    EXPECT_EQ(runsOf(bitsOf(12, {1, 2, 3, 7, 9, 10})), (Runs{{1, 3}, {7, 7}, {9, 10}}));
    EXPECT_EQ(runsOf(bitsOf(130, {62, 63, 64, 65, 129})), (Runs{{62, 65}, {129, 129}}));
    EXPECT_EQ(runsOf(bitsOf(4, {0, 1, 2, 3})), (Runs{{0, 3}}));
    EXPECT_TRUE(runsOf(bitvector(50)).empty());
}

TEST(BitSet, PackedBytesLeastSignificantFirst)
{
    QByteArray bytes;
    bitvectorToBytes(bitsOf(9, {0, 8}), bytes);
    EXPECT_EQ(bytes, QByteArray("\x01\x01", 2));
    bitvectorToBytes(bitsOf(16, {1, 7, 15}), bytes);
    EXPECT_EQ(bytes, QByteArray("\x82\x80", 2));
    bitvectorToBytes(bitvector(0), bytes);
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(BitSet, PackedBytesRoundTripKeepsTheSize)
{
    const bitvector original = bitsOf(77, {0, 5, 63, 64, 76});
    QByteArray bytes;
    bitvectorToBytes(original, bytes);
    ASSERT_EQ(bytes.size(), 10);
    bitvector read(77);
    read.set(3);
    bitvectorFromBytes(read, bytes);
    EXPECT_EQ(read, original);

    // Bits beyond the size are not taken; missing bytes read as clear.
    bitvector small(4);
    bitvectorFromBytes(small, QByteArray("\xff", 1));
    EXPECT_EQ(small.count(), 4u);
    bitvector longer(20);
    longer.set(19);
    bitvectorFromBytes(longer, QByteArray("\x01", 1));
    EXPECT_EQ(longer, bitsOf(20, {0}));
}
