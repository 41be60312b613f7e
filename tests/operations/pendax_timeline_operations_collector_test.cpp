#include "operations/pendax_timeline_operations_collector.h"

#include "operations_project.h"

namespace {

using namespace OperationsTest;

class PendaxTimelineOperationsCollectorTest : public ProjectTest
{
};

TEST_F(PendaxTimelineOperationsCollectorTest, CollectsAsTheOperationsDo)
{
    const Archive::ObjectId timeline = addTimeline();
    addElement(timeline, elementOn(plainType, {FixOrGroupKey::pixelMatrix(12)}), 100, 900);
    addElement(timeline, elementOn(plainType, {keyOf(22, 3)}), 1000, 1500);
    PendaxTimelineOperationsCollector collector;
    TimelineBuilder::OperationsMap changes;
    edit([&] {
        collector.collectTimelineOperations(FixOrGroupKey::pixelMatrix(12), changes, false);
        collector.collectTimelineOperations(keyOf(22, 3), changes, true);
    });
    EXPECT_EQ(codesOf(changes.at(timeline)),
              (std::set<std::uint32_t>{timeCode(2, 100), timeCode(2, 900), timeCode(5, 1000),
                                       timeCode(5, 1500)}));
}

} // namespace
