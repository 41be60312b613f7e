// The slot map of a universe: overlapping ranges, the end of the universe and slots beyond it.
#include "protocols/dmx_slot_occupancy.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(DmxSlotOccupancyTest, OverlapEndAndBeyond)
{
    DmxSlotOccupancy map;
    map.reset();
    map.markRange(0, 10);
    map.markRange(5, 10);
    for (std::size_t slot = 0; slot < 20; ++slot) {
        EXPECT_EQ(map.test(DmxSlotOccupancy::Occupied, slot), slot <= 14) << slot;
        EXPECT_EQ(map.test(DmxSlotOccupancy::Clashes, slot), slot >= 5 && slot <= 9) << slot;
    }
    map.clear();
    map.markRange(510, 5);
    EXPECT_TRUE(map.test(DmxSlotOccupancy::Occupied, 510));
    EXPECT_TRUE(map.test(DmxSlotOccupancy::Occupied, 511));
    EXPECT_FALSE(map.test(DmxSlotOccupancy::Occupied, 512));
    EXPECT_FALSE(map.test(DmxSlotOccupancy::Clashes, 512));
    map.markRange(600, 5);
    map.markRange(100, 0);
    EXPECT_FALSE(map.test(DmxSlotOccupancy::Occupied, 100));
    for (int i = 0; i < 3; ++i)
        map.markRange(7, 1);
    EXPECT_TRUE(map.test(DmxSlotOccupancy::Clashes, 7));
}

} // namespace

namespace {

// Whether any slot of a device's range (1-based address) is in the clash set.
bool deviceClashes(const DmxSlotOccupancy& map, std::size_t address, std::size_t footprint)
{
    for (std::size_t k = 0; k < footprint; ++k) {
        if (map.test(DmxSlotOccupancy::Clashes, address - 1 + k))
            return true;
    }
    return false;
}

TEST(DmxSlotOccupancyTest, OverlappingDevicesBothClashAndCopiesKeepBothSets)
{
    DmxSlotOccupancy map;
    map.reset();
    map.markRange(0, 10);
    map.markRange(5, 10);
    map.markRange(100, 3);
    EXPECT_TRUE(deviceClashes(map, 1, 10));
    EXPECT_TRUE(deviceClashes(map, 6, 10));
    EXPECT_FALSE(deviceClashes(map, 101, 3));

    const DmxSlotOccupancy copy = map;
    map.clear();
    EXPECT_FALSE(map.test(DmxSlotOccupancy::Occupied, 0));
    EXPECT_TRUE(copy.test(DmxSlotOccupancy::Occupied, 14));
    EXPECT_TRUE(copy.test(DmxSlotOccupancy::Clashes, 9));
    EXPECT_FALSE(copy.test(DmxSlotOccupancy::Clashes, 10));
}

TEST(DmxSlotOccupancyTest, RangesPastTheEndNeitherWrapNorOverflow)
{
    struct Row
    {
        std::size_t first, count;
    };
    for (const Row row :
         {Row{0xFFFFFFF0u, 0x20}, Row{SIZE_MAX - 4, 16}, Row{512, 1}, Row{SIZE_MAX, SIZE_MAX}}) {
        DmxSlotOccupancy map;
        map.reset();
        map.markRange(row.first, row.count);
        for (std::size_t slot = 0; slot < DmxSlotOccupancy::slotCount; ++slot)
            ASSERT_FALSE(map.test(DmxSlotOccupancy::Occupied, slot)) << row.first << " " << slot;
    }
    DmxSlotOccupancy map;
    map.reset();
    map.markRange(500, SIZE_MAX);
    EXPECT_TRUE(map.test(DmxSlotOccupancy::Occupied, 511));
    EXPECT_FALSE(map.test(DmxSlotOccupancy::Occupied, 499));
    EXPECT_FALSE(map.test(DmxSlotOccupancy::Occupied, SIZE_MAX));
}

} // namespace
