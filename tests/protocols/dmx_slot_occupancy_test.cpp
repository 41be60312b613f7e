// The slot map of a universe: overlapping ranges, the end of the universe and slots beyond it.
#include "protocols/dmx_slot_occupancy.h"

#include <gtest/gtest.h>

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
