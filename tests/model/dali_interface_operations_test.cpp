// The DALI interface's group, test-schedule and control-device operations.
#include "model/dali_interface.h"

#include <gtest/gtest.h>

namespace {

using Address = Dali::Part103::Address;

Address shortAddress(std::uint8_t value)
{
    return Address(Dali::AddressType::Short, value);
}

} // namespace

TEST(DaliInterfaceOperationsTest, GroupsAreMadeOnlyForControlGearBelowTheLimit)
{
    DaliInterface dali;
    for (int number : {-1, 0, 5, 31})
        EXPECT_FALSE(dali.canCreateGroup(24, number)) << number;
    EXPECT_EQ(dali.createGroup(24, 5), -1);
    EXPECT_EQ(dali.groupCount(24), 32);

    for (int number : {0, 1, 3})
        EXPECT_EQ(dali.createGroup(16, number), number);
    EXPECT_EQ(dali.createGroup(16, -1), 2);
    EXPECT_EQ(dali.createGroup(16, 16), -1);
    EXPECT_EQ(dali.createGroup(16, 7), 7);
    EXPECT_EQ(dali.createGroup(16, 7), -1);
    while (dali.groupCount(16) < 16)
        EXPECT_NE(dali.createGroup(16, -1), -1);
    EXPECT_FALSE(dali.canCreateGroup(16, -1));
    EXPECT_EQ(dali.createGroup(16, -1), -1);

    DaliGroup named;
    named.setName(QStringLiteral("Hall"));
    named.setMember(9, true);
    dali.setGroup(16, 4, named);
    EXPECT_EQ(dali.takeGroup(16, 4), named);
    EXPECT_FALSE(dali.hasGroup(16, 4));
    EXPECT_EQ(dali.takeGroup(16, 4), DaliGroup());
    EXPECT_EQ(dali.takeGroup(25, 0), DaliGroup());
    EXPECT_EQ(dali.createGroup(16, -1), 4);
}

TEST(DaliInterfaceOperationsTest, TestSchedulesOfKindsZeroAndOne)
{
    DaliInterface dali;
    DaliTestSchedule weekly;
    weekly.hour = 6;
    dali.setTestSchedule(2, weekly);
    EXPECT_EQ(dali.testSettings(), DaliTestSettings());
    dali.setTestSchedule(1, weekly);
    EXPECT_EQ(dali.testSchedule(5), weekly);
    EXPECT_EQ(dali.testSchedule(0), DaliTestSchedule());
}

TEST(DaliInterfaceOperationsTest, DeviceRecordsAreMadeOnFirstWriteAndMoved)
{
    DaliInterface dali;
    const DaliInstanceInfo defaults = dali.instance(shortAddress(8), 3 << 8);
    EXPECT_EQ(defaults, DaliInstanceInfo());
    EXPECT_EQ(defaults.loadedInstanceType, 255);
    EXPECT_EQ(dali.instanceCount(shortAddress(8)), 0);
    EXPECT_FALSE(dali.hasApplicationController(shortAddress(8)));
    EXPECT_TRUE(dali.deviceDescription(shortAddress(8)).isEmpty());
    EXPECT_TRUE(dali.devices().empty());

    dali.setInstanceEventPriority(shortAddress(8), 3 << 8, 2);
    const DaliDeviceInstances& record = dali.deviceInstances(shortAddress(8));
    EXPECT_EQ(record.instanceCount(), 0);
    ASSERT_EQ(record.instances().size(), 1u);
    DaliInstanceInfo expected;
    expected.eventPriority = 2;
    EXPECT_EQ(record.instances().at(3), expected);
    EXPECT_EQ(record.instances().at(3).loadedInstanceType, 255);

    dali.setInstanceType(shortAddress(8), 3 << 8, 1);
    dali.setInstanceEnabled(shortAddress(8), 3 << 8, false);
    EXPECT_EQ(dali.instance(shortAddress(8), 3 << 8).instanceType, 1);
    EXPECT_EQ(dali.instance(shortAddress(8), 3 << 8).eventPriority, 2);
    dali.setInstanceCount(shortAddress(9), 4);
    EXPECT_EQ(dali.instanceCount(shortAddress(9)), 4);

    EXPECT_FALSE(dali.moveDeviceInstances(shortAddress(20), shortAddress(21)));
    EXPECT_EQ(dali.devices().size(), 2u);
    const DaliDeviceInstances eight = dali.deviceInstances(shortAddress(8));
    const DaliDeviceInstances nine = dali.deviceInstances(shortAddress(9));
    EXPECT_TRUE(dali.moveDeviceInstances(shortAddress(8), shortAddress(8)));
    EXPECT_TRUE(dali.moveDeviceInstances(shortAddress(8), shortAddress(9)));
    EXPECT_EQ(dali.deviceInstances(shortAddress(9)), eight);
    EXPECT_EQ(dali.deviceInstances(shortAddress(8)), nine);
    EXPECT_TRUE(dali.moveDeviceInstances(shortAddress(9), shortAddress(30)));
    ASSERT_EQ(dali.devices().size(), 2u);
    EXPECT_EQ(dali.devices().count(9), 0u);
    EXPECT_EQ(dali.deviceInstances(shortAddress(30)), eight);
}
