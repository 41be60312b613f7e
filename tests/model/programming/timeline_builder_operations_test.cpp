#include "model/programming/timeline_builder_operations.h"

#include <gtest/gtest.h>

#include <vector>

using TimelineBuilder::Operations;

namespace {

std::vector<std::uint32_t> codesOf(const Operations& operations)
{
    return std::vector<std::uint32_t>(operations.begin(), operations.end());
}

} // namespace

TEST(TimelineBuilderOperations, TimePointsByRequestClass)
{
    Operations operations;
    operations.addTimePoint(100, true);
    operations.addTimePoint(100, false);
    EXPECT_EQ(codesOf(operations), (std::vector<std::uint32_t>{0x20000064u, 0x50000064u}));
}

TEST(TimelineBuilderOperations, TimesKeepTheirLow28BitsAndRepeatsAddNothing)
{
    Operations operations;
    operations.addTimePoint(0x10000005u);
    operations.addTimePoint(5);
    operations.addTimePoint(5, false);
    EXPECT_EQ(codesOf(operations), (std::vector<std::uint32_t>{0x20000005u}));
}

TEST(TimelineBuilderOperations, EveryAddAndItsCode)
{
    struct Case
    {
        void (*add)(Operations&);
        std::uint32_t code;
    };
    const Case cases[] = {
        {[](Operations& o) { o.addElementFrameArray(0x123, 0x4567); }, 0x31234567u},
        {[](Operations& o) { o.addTextSlot(99); }, 0x40000063u},
        {[](Operations& o) { o.addTextSlot(0x10000001u); }, 0x40000001u},
        {[](Operations& o) { o.addFrameArrayCreated(17); }, 0x10000011u},
        // An add that made no object gives -1, unmasked: a code the build ignores.
        {[](Operations& o) { o.addFrameArrayCreated(0xFFFFFFFFu); }, 0xFFFFFFFFu},
        {[](Operations& o) { o.addCode(42); }, 42u},
    };
    for (const Case& c : cases) {
        Operations operations;
        c.add(operations);
        ASSERT_EQ(operations.size(), 1u);
        EXPECT_EQ(*operations.begin(), c.code);
    }
}

TEST(TimelineBuilderOperations, KindsIterateInOrderAndTimesAscend)
{
    Operations operations;
    operations.addTextSlot(1);
    operations.addElementFrameArray(2, 3);
    operations.addTimePoint(900);
    operations.addTimePoint(20);
    std::vector<std::uint32_t> kinds;
    for (std::uint32_t code : operations)
        kinds.push_back(Operations::kindOf(code));
    EXPECT_EQ(kinds, (std::vector<std::uint32_t>{2, 2, 3, 4}));
    EXPECT_EQ(Operations::payloadOf(*operations.begin()), 20u);
}

TEST(TimelineBuilderOperations, MergeAndCompare)
{
    Operations a, b;
    a.addTimePoint(1);
    b.addTimePoint(2);
    b.addTimePoint(1);
    EXPECT_NE(a, b);
    a.merge(b);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a.contains(0x20000002u));
    EXPECT_FALSE(Operations().contains(0));
    EXPECT_TRUE(Operations().empty());
}
