#include "model/programming/skew_timing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {

struct ElementTiming
{
    std::uint32_t fade;
    std::uint32_t delay;
    bool operator==(const ElementTiming& other) const
    {
        return fade == other.fade && delay == other.delay;
    }
};

void PrintTo(const ElementTiming& timing, std::ostream* os)
{
    *os << "(" << timing.fade << ", " << timing.delay << ")";
}

std::vector<ElementTiming> spread(SkewType type, SkewDirection direction, std::uint32_t count,
                                  std::uint32_t time = 100, std::uint32_t skewSteps = 1,
                                  std::uint32_t groupSize = 1, const SkewStepOrder& order = {})
{
    std::vector<ElementTiming> result;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t fade = time;
        std::uint32_t delay = 0;
        computeSkewTiming(type, direction, fade, delay, i, count, order, skewSteps, groupSize);
        result.push_back({fade, delay});
    }
    return result;
}

std::vector<ElementTiming> fades(std::vector<std::uint32_t> f, std::vector<std::uint32_t> d)
{
    std::vector<ElementTiming> result;
    for (std::size_t i = 0; i < f.size(); ++i)
        result.push_back({f[i], d[i]});
    return result;
}

struct SkewCase
{
    const char* name;
    SkewType type;
    SkewDirection direction;
    std::uint32_t count;
    std::uint32_t skewSteps;
    std::uint32_t groupSize;
    std::vector<std::uint32_t> fades;
    std::vector<std::uint32_t> delays;
};

// The reference MT19937 of Matsumoto and Nishimura, written out from the published algorithm so
// that the shuffle is checked against something other than the library engine it uses.
class ReferenceMt19937
{
public:
    explicit ReferenceMt19937(std::uint32_t seed)
    {
        state[0] = seed;
        for (std::uint32_t i = 1; i < 624; ++i)
            state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + i;
        index = 624;
    }

    std::uint32_t next()
    {
        if (index >= 624)
            twist();
        std::uint32_t y = state[index++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9D2C5680u;
        y ^= (y << 15) & 0xEFC60000u;
        y ^= y >> 18;
        return y;
    }

private:
    void twist()
    {
        for (std::uint32_t i = 0; i < 624; ++i) {
            const std::uint32_t y = (state[i] & 0x80000000u) | (state[(i + 1) % 624] & 0x7FFFFFFFu);
            state[i] = state[(i + 397) % 624] ^ (y >> 1) ^ ((y & 1) ? 0x9908B0DFu : 0u);
        }
        index = 0;
    }

    std::array<std::uint32_t, 624> state{};
    std::uint32_t index = 0;
};

SkewStepOrder referenceShuffle(std::uint32_t n, std::uint32_t seed)
{
    SkewStepOrder order(n);
    std::iota(order.begin(), order.end(), 0);
    ReferenceMt19937 generator(seed);
    for (std::uint32_t i = 0; n >= 3 && i <= n - 3; ++i) {
        const std::uint32_t d = n - 2 - i;
        std::uint32_t bits = 0;
        while ((1u << bits) < d + 1)
            ++bits;
        std::uint32_t r = 0;
        do {
            r = generator.next() & ((1u << bits) - 1);
        } while (r > d);
        if (r != 0)
            std::swap(order[i], order[i + r]);
    }
    return order;
}

} // namespace

TEST(SkewTiming, TypesAndDirectionsOverTimeOneHundred)
{
    const SkewCase cases[] = {
        {"none", SkewNone, SkewForwards, 3, 1, 1, {100, 100, 100}, {0, 0, 0}},
        {"snaps", SkewSnaps, SkewForwards, 5, 1, 1, {0, 0, 0, 0, 0}, {0, 25, 50, 75, 100}},
        {"individually",
         SkewIndividually,
         SkewForwards,
         4,
         1,
         1,
         {25, 25, 25, 25},
         {0, 25, 50, 75}},
        {"staggered", SkewStaggered, SkewForwards, 4, 1, 1, {100, 75, 50, 25}, {0, 25, 50, 75}},
        {"multispeed", SkewMultispeed, SkewForwards, 4, 1, 1, {100, 75, 50, 25}, {0, 0, 0, 0}},
        {"wave", SkewWave, SkewForwards, 5, 1, 1, {25, 25, 25, 25, 25}, {0, 18, 37, 56, 75}},
        {"spread", SkewSpread, SkewForwards, 5, 1, 1, {50, 50, 50, 50, 50}, {0, 12, 25, 37, 50}},
        {"snaps backwards",
         SkewSnaps,
         SkewBackwards,
         5,
         1,
         1,
         {0, 0, 0, 0, 0},
         {100, 75, 50, 25, 0}},
        {"snaps in", SkewSnaps, SkewIn, 5, 1, 1, {0, 0, 0, 0, 0}, {0, 50, 100, 50, 0}},
        {"snaps out", SkewSnaps, SkewOut, 5, 1, 1, {0, 0, 0, 0, 0}, {100, 50, 0, 50, 100}},
        {"in over 2", SkewSnaps, SkewIn, 2, 1, 1, {100, 100}, {0, 0}},
        {"out over 2", SkewStaggered, SkewOut, 2, 1, 1, {100, 100}, {0, 0}},
        {"in over 1", SkewIndividually, SkewIn, 1, 1, 1, {100}, {0}},
        {"in, group making 2 steps",
         SkewSnaps,
         SkewIn,
         4,
         1,
         2,
         {100, 100, 100, 100},
         {0, 0, 0, 0}},
        {"out, group making 1 step", SkewWave, SkewOut, 3, 1, 3, {100, 100, 100}, {0, 0, 0}},
        {"group 2 over 6",
         SkewSnaps,
         SkewForwards,
         6,
         1,
         2,
         {0, 0, 0, 0, 0, 0},
         {0, 0, 50, 50, 100, 100}},
        {"2 skew steps",
         SkewSnaps,
         SkewForwards,
         6,
         2,
         1,
         {0, 0, 0, 0, 0, 0},
         {0, 100, 0, 100, 0, 100}},
        {"snaps over 1", SkewSnaps, SkewForwards, 1, 1, 1, {0}, {0}},
        {"unknown type", SkewType(7), SkewForwards, 3, 1, 1, {100, 100, 100}, {0, 0, 0}},
        {"unknown direction", SkewSnaps, SkewDirection(9), 3, 1, 1, {0, 0, 0}, {0, 50, 100}},
        {"stored group size 0", SkewSnaps, SkewForwards, 3, 1, 0, {0, 0, 0}, {0, 50, 100}},
    };
    for (const SkewCase& c : cases)
        EXPECT_EQ(spread(c.type, c.direction, c.count, 100, c.skewSteps, c.groupSize),
                  fades(c.fades, c.delays))
            << c.name;
}

TEST(SkewTiming, StepsOfGroupsAndRepeats)
{
    // Individually shows the step directly: delay = T * s / n.
    EXPECT_EQ(spread(SkewIndividually, SkewForwards, 6, 300, 1, 2),
              fades({100, 100, 100, 100, 100, 100}, {0, 0, 100, 100, 200, 200}));
    EXPECT_EQ(spread(SkewIndividually, SkewForwards, 6, 100, 2, 1),
              fades({50, 50, 50, 50, 50, 50}, {0, 50, 0, 50, 0, 50}));
}

TEST(SkewTiming, EarlyReturnsWriteNeitherTimeNorDelay)
{
    for (SkewDirection direction : {SkewIn, SkewOut}) {
        std::uint32_t time = 100;
        std::uint32_t delay = 12345;
        computeSkewTiming(SkewSnaps, direction, time, delay, 1, 2, {}, 1, 1);
        EXPECT_EQ(time, 100u);
        EXPECT_EQ(delay, 12345u);
    }
    std::uint32_t time = 100;
    std::uint32_t delay = 777;
    computeSkewTiming(SkewNone, SkewForwards, time, delay, 2, 5, {}, 1, 1);
    EXPECT_EQ(time, 100u);
    EXPECT_EQ(delay, 777u);
}

TEST(SkewTiming, ShuffledReadsTheStepOrder)
{
    const SkewStepOrder order{2, 0, 1, 3};
    EXPECT_EQ(spread(SkewIndividually, SkewShuffled, 4, 100, 1, 1, order),
              fades({25, 25, 25, 25}, {50, 0, 25, 75}));
    // Steps beyond a short order stay as they are.
    EXPECT_EQ(spread(SkewIndividually, SkewShuffled, 4, 100, 1, 1, SkewStepOrder{1, 0}),
              fades({25, 25, 25, 25}, {25, 0, 50, 75}));
}

TEST(SkewTiming, ShuffleOfOneOrTwoStepsIsTheIdentity)
{
    for (std::uint32_t count : {1u, 2u}) {
        for (std::uint32_t seed : {0u, 1u, 5489u, 0xFFFFFFFFu}) {
            SkewStepOrder order;
            makeShuffledStepOrder(order, count, seed, 1, 1);
            SkewStepOrder identity(count);
            std::iota(identity.begin(), identity.end(), 0);
            EXPECT_EQ(order, identity) << count << " " << seed;
        }
    }
    SkewStepOrder order;
    makeShuffledStepOrder(order, 10, 42, 2, 1);
    EXPECT_EQ(order, (SkewStepOrder{0, 1}));
}

TEST(SkewTiming, ShuffleMatchesTheReferenceGeneratorAndKeepsTheLastStep)
{
    for (std::uint32_t n : {3u, 4u, 5u, 8u, 17u, 100u, 1000u}) {
        for (std::uint32_t seed : {0u, 1u, 7u, 5489u, 123456789u, 0xFFFFFFFFu}) {
            SkewStepOrder order;
            makeShuffledStepOrder(order, n, seed, 1, 1);
            ASSERT_EQ(order, referenceShuffle(n, seed)) << n << " " << seed;
            EXPECT_EQ(order.back(), n - 1);
            SkewStepOrder sorted = order;
            std::sort(sorted.begin(), sorted.end());
            SkewStepOrder identity(n);
            std::iota(identity.begin(), identity.end(), 0);
            EXPECT_EQ(sorted, identity);
            SkewStepOrder again;
            makeShuffledStepOrder(again, n, seed, 1, 1);
            EXPECT_EQ(again, order);
        }
    }
}

TEST(SkewTiming, ReferenceGeneratorIsTheStandardOne)
{
    // The published check value: the 10000th output of MT19937 seeded with 5489.
    ReferenceMt19937 generator(5489);
    std::uint32_t value = 0;
    for (int i = 0; i < 10000; ++i)
        value = generator.next();
    EXPECT_EQ(value, 4123659995u);
}

TEST(SkewTiming, ShuffleStepCountFollowsGroupsAndRepeats)
{
    SkewStepOrder order;
    makeShuffledStepOrder(order, 7, 3, 1, 2);
    EXPECT_EQ(order, referenceShuffle(4, 3));
    makeShuffledStepOrder(order, 2, 3, 6, 1);
    EXPECT_EQ(order, referenceShuffle(6, 3));
}

TEST(SkewTiming, ShuffleWithoutStepsLeavesTheOrder)
{
    SkewStepOrder order{9, 8, 7};
    makeShuffledStepOrder(order, 0, 1, 1, 1);
    EXPECT_EQ(order, (SkewStepOrder{9, 8, 7}));
    makeShuffledStepOrder(order, 5, 1, 0, 0);
    EXPECT_EQ(order, (SkewStepOrder{9, 8, 7}));
}
