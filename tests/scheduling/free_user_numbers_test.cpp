// The pool of free user numbers: construction, taking, marking, the searches (against a plain
// bit-by-bit model), refused numbers and the stored form byte for byte.
#include "scheduling/free_user_numbers.h"

#include "archive/registry.h"
#include "support/stream_bytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace {

using StreamBytes::Bytes;

// A pool kept as plain bools and searched one number at a time.
struct PlainPool
{
    explicit PlainPool(std::uint32_t size) : free(size, true), capacity(size)
    {
        if (size > 0)
            free[0] = false;
    }

    std::int64_t find(std::uint32_t start, bool forward) const
    {
        if (used == capacity)
            return 0;
        const std::int64_t size = std::int64_t(free.size());
        if (forward) {
            for (std::int64_t n = std::int64_t(start) + 1; n < size; ++n)
                if (free[n])
                    return n;
            for (std::int64_t n = 1; n < size; ++n)
                if (free[n])
                    return n;
            return -1;
        }
        std::int64_t m = std::min<std::int64_t>(start, size);
        for (std::int64_t step = 0; step < size; ++step) {
            m = m == 0 ? size - 1 : m - 1;
            if (free[m])
                return m;
        }
        return -1;
    }

    std::uint32_t take()
    {
        std::int64_t r = find(hint, true);
        if (r <= 0) {
            r = 0;
            for (std::size_t n = 0; n < free.size(); ++n)
                if (free[n]) {
                    r = std::int64_t(n);
                    break;
                }
        }
        if (r == 0)
            return 0;
        free[r] = false;
        ++used;
        hint = std::uint32_t(r) == free.size() - 1 ? 0 : std::uint32_t(r);
        return std::uint32_t(r);
    }

    void markUsed(std::uint32_t n)
    {
        if (n == 0 || n >= free.size())
            return;
        free[n] = false;
        ++used;
        hint = n == free.size() - 1 ? 0 : n;
    }

    void markFree(std::uint32_t n)
    {
        if (n == 0 || n >= free.size() || free[n])
            return;
        free[n] = true;
        --used;
    }

    std::vector<bool> free;
    std::uint32_t hint = 0;
    std::uint32_t used = 1;
    std::uint32_t capacity;
};

void expectSame(const FreeUserNumbers& pool, const PlainPool& plain)
{
    ASSERT_EQ(pool.size(), plain.free.size());
    for (std::size_t n = 0; n < plain.free.size(); ++n)
        ASSERT_EQ(pool.isFree(std::uint32_t(n)), bool(plain.free[n])) << n;
    EXPECT_EQ(pool.searchHint(), plain.hint);
    EXPECT_EQ(pool.usedCount(), plain.used);
}

TEST(FreeUserNumbers, NewPool)
{
    const FreeUserNumbers pool(10);
    EXPECT_EQ(pool.size(), 10u);
    EXPECT_EQ(pool.capacity(), 10u);
    EXPECT_EQ(pool.usedCount(), 1u);
    EXPECT_EQ(pool.searchHint(), 0u);
    EXPECT_FALSE(pool.isFree(0));
    for (std::uint32_t n = 1; n < 10; ++n)
        EXPECT_TRUE(pool.isFree(n)) << n;
    EXPECT_FALSE(pool.isFree(10));
    EXPECT_FALSE(pool.isFree(0xFFFFFFFFu));
    EXPECT_EQ(pool.peekFree(), 1u);
}

TEST(FreeUserNumbers, TakesInOrderThenWrapsAndFills)
{
    FreeUserNumbers pool(10);
    for (std::uint32_t n = 1; n <= 8; ++n) {
        EXPECT_EQ(pool.takeFree(), n);
        EXPECT_EQ(pool.searchHint(), n);
    }
    EXPECT_EQ(pool.takeFree(), 9u);
    // The highest number sends the hint back to 0.
    EXPECT_EQ(pool.searchHint(), 0u);
    EXPECT_TRUE(pool.isFull());
    EXPECT_EQ(pool.takeFree(), 0u);
    EXPECT_EQ(pool.peekFree(), 0u);
    EXPECT_EQ(pool.findFree(3, true), 0);
    EXPECT_EQ(pool.findFree(3, false), 0);
    EXPECT_EQ(pool.usedCount(), 10u);
}

TEST(FreeUserNumbers, ReleasedNumberWaitsForTheSearch)
{
    FreeUserNumbers pool(10);
    pool.takeFree();
    pool.takeFree();
    pool.takeFree();
    pool.markFree(2);
    EXPECT_EQ(pool.takeFree(), 4u);
    pool.markUsed(9, true);
    EXPECT_EQ(pool.searchHint(), 0u);
    EXPECT_EQ(pool.takeFree(), 2u);
}

TEST(FreeUserNumbers, MarksCountWhateverTheBit)
{
    FreeUserNumbers pool(10);
    pool.markUsed(4, false);
    pool.markUsed(4, false);
    EXPECT_EQ(pool.usedCount(), 3u);
    EXPECT_EQ(pool.searchHint(), 0u);
    pool.markFree(5);
    EXPECT_EQ(pool.usedCount(), 3u);
    pool.markFree(4);
    EXPECT_EQ(pool.usedCount(), 2u);
    EXPECT_TRUE(pool.isFree(4));
    pool.markUsed(6, true);
    EXPECT_EQ(pool.searchHint(), 6u);
    pool.setHint(9);
    EXPECT_EQ(pool.searchHint(), 0u);
    pool.setHint(3);
    EXPECT_EQ(pool.searchHint(), 3u);
}

// Numbers from project files: 0 and numbers past the pool are ignored, never written.
TEST(FreeUserNumbers, OutOfRangeNumbersAreIgnored)
{
    FreeUserNumbers pool(10);
    const FreeUserNumbers before = pool;
    for (std::uint32_t n : {0u, 10u, 11u, 64u, 100000u, 0xFFFFFFFFu}) {
        pool.markUsed(n, true);
        pool.markFree(n);
    }
    EXPECT_EQ(pool, before);
    EXPECT_FALSE(pool.isFree(0));
}

struct SearchCase
{
    std::uint32_t start;
    bool forward;
    std::int64_t expected;
};

class FreeUserNumbersSearchTest : public ::testing::TestWithParam<SearchCase>
{
};

// A pool of 10 with 3, 4 and 8 free.
TEST_P(FreeUserNumbersSearchTest, FindsAsTheBitScan)
{
    FreeUserNumbers pool(10);
    PlainPool plain(10);
    for (std::uint32_t n : {1u, 2u, 5u, 6u, 7u, 9u}) {
        pool.markUsed(n, false);
        plain.markUsed(n);
    }
    const SearchCase& c = GetParam();
    EXPECT_EQ(pool.findFree(c.start, c.forward), c.expected);
    EXPECT_EQ(plain.find(c.start, c.forward), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeUserNumbersSearchTest,
                         ::testing::Values(SearchCase{0, true, 3}, SearchCase{3, true, 4},
                                           SearchCase{4, true, 8}, SearchCase{8, true, 3},
                                           SearchCase{9, true, 3}, SearchCase{50, true, 3},
                                           SearchCase{9, false, 8}, SearchCase{8, false, 4},
                                           SearchCase{3, false, 8}, SearchCase{1, false, 8},
                                           SearchCase{0, false, 8}, SearchCase{500, false, 8}));

TEST(FreeUserNumbers, WrapIncludesTheStartItself)
{
    FreeUserNumbers pool(5);
    for (std::uint32_t n : {1u, 2u, 4u})
        pool.markUsed(n, false);
    EXPECT_EQ(pool.findFree(3, true), 3);
    EXPECT_EQ(pool.findFree(3, false), 3);
}

// A stored pool whose count says "not full" but which has no free bit: both searches end.
TEST(FreeUserNumbers, InconsistentPoolSearchesEnd)
{
    // 3 of 4 numbers in use, yet no bit free.
    const QByteArray stored = Bytes().tag(24).u32(4).u8(0).u32(0).u32(3).u32(4).bytes();
    FreeUserNumbers odd;
    ASSERT_TRUE(StreamBytes::readBinary(stored, 738, [&](InStream& in) { odd.read(in); }));
    ASSERT_FALSE(odd.isFull());
    EXPECT_EQ(odd.findFree(2, true), -1);
    EXPECT_EQ(odd.findFree(2, false), -1);
    EXPECT_EQ(odd.takeFree(), 0u);
    EXPECT_EQ(odd.usedCount(), 3u);
}

TEST(FreeUserNumbers, EmptyPool)
{
    FreeUserNumbers pool;
    EXPECT_EQ(pool.size(), 0u);
    EXPECT_EQ(pool.takeFree(), 0u);
    EXPECT_EQ(pool.findFree(0, false), -1);
    pool.markUsed(0, true);
    pool.setHint(0);
    EXPECT_EQ(pool.searchHint(), 0u);
}

TEST(FreeUserNumbers, ResetKeepsHintAndCapacity)
{
    FreeUserNumbers pool(70);
    for (int i = 0; i < 40; ++i)
        pool.takeFree();
    pool.reset();
    EXPECT_EQ(pool.usedCount(), 1u);
    EXPECT_EQ(pool.searchHint(), 40u);
    EXPECT_EQ(pool.capacity(), 70u);
    EXPECT_FALSE(pool.isFree(0));
    for (std::uint32_t n = 1; n < 70; ++n)
        EXPECT_TRUE(pool.isFree(n));
    EXPECT_EQ(pool.freeBits().count(), 69u);
    EXPECT_EQ(pool, [] {
        FreeUserNumbers fresh(70);
        fresh.setHint(40);
        return fresh;
    }());
}

// Random operations against the plain model, the bit scan as the reference.
TEST(FreeUserNumbers, AgreesWithThePlainModel)
{
    std::mt19937 random(20250125u);
    for (std::uint32_t size : {1u, 2u, 63u, 64u, 65u, 130u, 201u}) {
        SCOPED_TRACE(size);
        FreeUserNumbers pool(size);
        PlainPool plain(size);
        for (int step = 0; step < 2000; ++step) {
            const std::uint32_t n = random() % (size + 3);
            switch (random() % 5) {
            case 0:
            case 1:
                ASSERT_EQ(pool.takeFree(), plain.take());
                break;
            case 2:
                pool.markFree(n);
                plain.markFree(n);
                break;
            case 3:
                if (plain.used < plain.capacity && n < size && n > 0 && plain.free[n]) {
                    pool.markUsed(n, true);
                    plain.markUsed(n);
                }
                break;
            default:
                ASSERT_EQ(pool.findFree(n, true), plain.find(n, true));
                ASSERT_EQ(pool.findFree(n, false), plain.find(n, false));
                break;
            }
            expectSame(pool, plain);
        }
    }
}

TEST(FreeUserNumbers, StoredFormByteForByte)
{
    FreeUserNumbers pool(12);
    pool.markUsed(3, true);
    pool.markUsed(11, false);
    // Free: 1, 2, 4 ... 10 -> bits 0b0111_1111_0110 in two bytes, little end first.
    const QByteArray expected =
        Bytes().tag(24).u32(12).u8(0xF6).u8(0x07).u32(3).u32(3).u32(12).bytes();
    EXPECT_EQ(StreamBytes::writeBytes([&](OutStream& out) { pool.write(out); }).toHex(),
              expected.toHex());

    FreeUserNumbers read;
    ASSERT_TRUE(StreamBytes::readBinary(expected, 738, [&](InStream& in) { read.read(in); }));
    EXPECT_EQ(read, pool);
}

TEST(FreeUserNumbers, TruncatedStreamChangesNothing)
{
    FreeUserNumbers pool(12);
    const QByteArray truncated = Bytes().tag(24).u32(12).u8(0xF6).u8(0x07).u32(3).bytes();
    FreeUserNumbers read(5);
    const FreeUserNumbers before = read;
    EXPECT_ANY_THROW(StreamBytes::readBinary(truncated, 738, [&](InStream& in) { read.read(in); }));
    EXPECT_EQ(read, before);
}

TEST(FreeUserNumbers, RegistryMakesAnEmptyPool)
{
    ASSERT_TRUE(Archive::Registry::isRegistered(254));
    EXPECT_EQ(Archive::Registry::nameOf(254), QStringLiteral("FreeUserNumbers"));
    std::unique_ptr<FreeUserNumbers> made(
        static_cast<FreeUserNumbers*>(Archive::Registry::create(254)));
    ASSERT_TRUE(made);
    EXPECT_EQ(*made, FreeUserNumbers());
}

} // namespace
