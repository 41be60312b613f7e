#include "operations/usage_capacity_counts.h"

#include "operations/capacity_checks.h"
#include "operations/pendax_operations.h"

#include "operations_project.h"
#include "support/recording_user_interface.h"

#include "model/touch_station.h"

namespace {

using namespace OperationsTest;

class UsageCapacityCountsTest : public ProjectTest
{
protected:
    UsageCapacityCounts counts;
};

TEST_F(UsageCapacityCountsTest, AnswersFromTheUsageRecords)
{
    EXPECT_EQ(counts.getStationCount(), 0u);
    // An activated project leaves the function ids 32 ... 63 free.
    EXPECT_EQ(counts.countFreeFunctionIds(), 32u);
    EXPECT_EQ(counts.getRemoteDeviceCount(3), 0u);
    EXPECT_EQ(counts.findModelGroup(FixtureModelKey(1, 2, 3)), Archive::INVALID_OBJECT);

    const FixtureModelKey key(1, 2, 3);
    addModel(key, QStringLiteral("Par"));
    edit([&] {
        for (int i = 0; i < 2; ++i) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(50, id, Archive::ObjectPtr<TouchStation>::create());
            UsageTracker::addStation(*Archive::ConstObjectPtr<Station>::findCurrent(id));
        }
        UsageTracker::addRemoteDeviceToController(10, 3);
        UsageTracker::addRemoteDeviceToController(11, 3);
        UsageTracker::addRemoteDeviceToController(12, 4);
        UsageTracker::setModelGroup(key, 17);
        UsageTracker::allocateFunctionId();
        UsageTracker::allocateFunctionId();
    });
    EXPECT_EQ(counts.getStationCount(), 2u);
    EXPECT_EQ(counts.countFreeFunctionIds(), 30u);
    EXPECT_EQ(counts.getRemoteDeviceCount(3), 2u);
    EXPECT_EQ(counts.getRemoteDeviceCount(4), 1u);
    EXPECT_EQ(counts.findModelGroup(key), 17u);
}

TEST_F(UsageCapacityCountsTest, DriveTheCapacityChecks)
{
    RecordingUserInterface ui;
    PendaxOperations::setUserInterface(&ui);
    PendaxOperations::setCapacityCounts(&counts);
    EXPECT_TRUE(PendaxOperations::checkFunctionCapacity(32));
    EXPECT_FALSE(PendaxOperations::checkFunctionCapacity(33));
    edit([&] {
        for (int i = 0; i < 31; ++i)
            UsageTracker::allocateFunctionId();
    });
    EXPECT_TRUE(PendaxOperations::checkFunctionCapacity(1));
    EXPECT_FALSE(PendaxOperations::checkFunctionCapacity(2));
    EXPECT_EQ(ui.messages.size(), 2u);
    PendaxOperations::setCapacityCounts(nullptr);
    PendaxOperations::setUserInterface(nullptr);
}

} // namespace
