// Flags, waypoint sections and the loop region, with the time index they keep.
#include "timeline_test_support.h"

using namespace TimelineTest;

TEST(TimelineFlags, AddMoveRemove)
{
    Timeline timeline = timelineOfLength(5000);
    TimelineBuilder::Operations ops;
    EXPECT_EQ(timeline.addFlag(1234, 0xFFFFFFFF, ops), 0u);
    EXPECT_EQ(timeline.getFlagTime(0), 1230);
    EXPECT_EQ(timeline.addFlag(1239, 0xFFFFFFFF, ops), 0xFFFFFFFFu);
    EXPECT_EQ(timeline.addFlag(6000, 0xFFFFFFFF, ops), 0xFFFFFFFFu) << "beyond the length";
    EXPECT_EQ(timeline.addFlag(2000, 0xFFFFFFFF, ops), 1u);
    EXPECT_EQ(timeline.getFlagAt(2000), 1u);
    EXPECT_EQ(timeline.findSequencePoint(1230)->flag, 0u);
    EXPECT_FALSE(timeline.moveFlag(0, 2005, ops));
    EXPECT_TRUE(timeline.moveFlag(0, 3009, ops));
    EXPECT_EQ(timeline.getFlagTime(0), 3000);
    EXPECT_EQ(timeline.findSequencePoint(1230), nullptr);
    timeline.setFlagName(0, QStringLiteral("Go"));
    EXPECT_TRUE(timeline.removeFlag(0, ops));
    EXPECT_FALSE(timeline.removeFlag(0, ops));
    EXPECT_EQ(timeline.getFlagTime(0), 0x7FFFFFFF);
    EXPECT_EQ(timeline.getFlagName(0), QString());
    EXPECT_TRUE(ops.contains(timeCode(3000)));
}

TEST(TimelineFlags, RemovingAFlagKeepsAWaypointAtTheSameTime)
{
    Timeline timeline = timelineOfLength(5000);
    TimelineBuilder::Operations ops;
    timeline.addWaypointSection(1000, 2000, 0xFFFF, ops);
    timeline.addFlag(1000, 0xFFFFFFFF, ops);
    timeline.removeFlag(0, ops);
    ASSERT_NE(timeline.findSequencePoint(1000), nullptr);
    EXPECT_EQ(timeline.findSequencePoint(1000)->waypoint, 0u);
}

TEST(TimelineWaypoints, SectionsAndWaypointIds)
{
    Timeline timeline = timelineOfLength(10000);
    TimelineBuilder::Operations ops;
    EXPECT_EQ(timeline.addWaypointSection(0, 1000, 0, ops), 0);
    EXPECT_EQ(timeline.addWaypointSection(2000, 3000, 4, ops), 4);
    EXPECT_EQ(timeline.addWaypointSection(4000, 6000, 0xFFFF, ops), 5);
    EXPECT_EQ(timeline.addWaypoint(1, 2, 4500, 5, 0xFFFF, ops), (5u << 16) + 1);
    EXPECT_EQ(timeline.addWaypoint(3, 4, 5000, 5, 0xFFFF, ops), (5u << 16) + 2);
    EXPECT_EQ(timeline.addWaypoint(3, 4, 5000, 9, 0xFFFF, ops), 0xFFFFFFFFu);
    EXPECT_EQ(timeline.getWaypointValue((5u << 16) + 2), 4);
    EXPECT_EQ(timeline.getWaypointValue((5u << 16) + 9), 0x7FFF);
    EXPECT_EQ(timeline.getWaypointByteValue((5u << 16) + 9), 255);
    EXPECT_TRUE(timeline.findWaypointWithValues(1, 2));
    EXPECT_EQ(timeline.findSectionAt(4500), 5);
    EXPECT_EQ(timeline.findSectionAt(4000), 0xFFFF);

    EXPECT_TRUE(timeline.moveWaypoint((5u << 16) + 0xFFFF, 7000, ops));
    WaypointSection section;
    ASSERT_TRUE(timeline.getWaypointSection(5, section));
    EXPECT_EQ(section.end, 7000);

    std::int32_t low = 0;
    std::int32_t high = 0;
    ASSERT_TRUE(timeline.getWaypointBounds(5u << 16, low, high));
    EXPECT_EQ(low, 3010);
    EXPECT_EQ(high, 4490);
    ASSERT_TRUE(timeline.getWaypointBounds((5u << 16) + 1, low, high));
    EXPECT_EQ(low, 4010);
    EXPECT_EQ(high, 6990);
    timeline.getFreeRange(3500, low, high);
    EXPECT_EQ(low, 3010);
    EXPECT_EQ(high, 3990);
    EXPECT_TRUE(timeline.overlapsSection(4100, 4200));
    EXPECT_FALSE(timeline.overlapsSection(3100, 3200));
    EXPECT_TRUE(timeline.overlapsSection(3100, 4000));

    std::map<std::uint32_t, std::int32_t> removed;
    EXPECT_TRUE(timeline.removeWaypointSection(5, removed, ops));
    EXPECT_EQ(removed.size(), 4u);
    EXPECT_EQ(timeline.findSequencePoint(4500), nullptr);
    timeline.restoreWaypointSection(5, section, removed, ops);
    EXPECT_EQ(timeline.getWaypointTime((5u << 16) + 2), 5000);
    EXPECT_EQ(timeline.findSequencePoint(5000)->waypoint, (5u << 16) + 2);
}

TEST(TimelineLoop, MovingTheEndClearsTheOldPoint)
{
    Timeline timeline = timelineOfLength(10000);
    TimelineBuilder::Operations ops;
    timeline.setLoopRegion(AbLoopRegion(1000, 5000), ops);
    EXPECT_EQ(timeline.findSequencePoint(5000)->loopBack, 1000);
    timeline.setLoopRegion(AbLoopRegion(1000, 6000), ops);
    EXPECT_EQ(timeline.findSequencePoint(5000), nullptr);
    EXPECT_EQ(timeline.findSequencePoint(6000)->loopBack, 1000);
    EXPECT_TRUE(ops.contains(timeCode(6000)));
}

TEST(TimelineMarkersDeathTest, OffGridSectionMarkersAreTraps)
{
    Timeline timeline = timelineOfLength(10000);
    TimelineBuilder::Operations ops;
    EXPECT_DEATH(timeline.addWaypointSection(1005, 2000, 0, ops), "Trap: 'time % 10' is TRUE");
}
