// The DALI controller's group and instance queries against the simulated DALI bus in the test's
// process: the questions on the line, the progress, the membership and instance results, the
// ranges of the stored answers, silent addresses and a line where every answer collides.
#include "dali_bus_run.h"

#include "support/dali_test_project.h"
#include "support/kind_table_database.h"

#include <QSignalSpy>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using Device = SimulatedDaliBus::Device;
using Membership = DaliGroupMembershipMap;
using Results = DaliInstanceResults;

Dali::Part103::Address controlDeviceAt(int address)
{
    return Dali::Part103::Address(Dali::AddressType::Short, std::uint8_t(address));
}

class DaliQueriesTest : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        edit([&] {
            interfaceId = DaliTestProject::addInterface(3);
            DaliTestProject::addController(7, QStringLiteral("8800"), interfaceId);
        });
    }
    void TearDown() override
    {
        bus.controller.reset();
        KindTableDatabaseTest::TearDown();
    }

    // The opcodes sent to a short address in 24-bit frames.
    std::vector<std::uint8_t> deviceOpcodesTo(int address) const
    {
        std::vector<std::uint8_t> opcodes;
        for (const auto& sent : bus.nodes.sent) {
            if (sent.frame.bitCount == 24 &&
                (sent.frame.data >> 16) == std::uint32_t(address * 2 + 1))
                opcodes.push_back(std::uint8_t(sent.frame.data));
        }
        return opcodes;
    }

    DaliBusRun bus;
    Archive::ObjectId interfaceId = Archive::INVALID_OBJECT;
};

} // namespace

TEST_F(DaliQueriesTest, GearGroupsAreReportedForTheGroupsThatHaveMembers)
{
    std::vector<Device> gear = SimulatedDaliBus::scriptedGear(3, 5, false);
    gear[0].groups = 0x0001 | 0x0100;
    gear[2].groups = 0x8001;
    bus.start(interfaceId, gear);
    QSignalSpy progress(bus.controller.get(), &DaliController::progress);
    QSignalSpy groups(bus.controller.get(), &DaliController::groupsDiscovered);
    ASSERT_TRUE(bus.run(bus.gear().discoverGroups));
    ASSERT_EQ(groups.size(), 1);
    const Membership membership = groups[0][0].value<Membership>();
    EXPECT_EQ(groups[0][1].value<Dali::FrameType>(), Dali::FrameType::ControlGear);
    ASSERT_EQ(membership.size(), 3u);
    EXPECT_EQ(membership.at(0), DaliGroupMembership(0b101));
    EXPECT_EQ(membership.at(8), DaliGroupMembership(0b001));
    EXPECT_EQ(membership.at(15), DaliGroupMembership(0b100));
    EXPECT_EQ(bus.model->groups(2).bits, 0x8001u);
    ASSERT_EQ(progress.size(), 128 + 1);
    EXPECT_EQ(progress[3], (QVariantList{3, 128}));
    EXPECT_EQ(progress.last(), (QVariantList{128, 128}));
    const std::vector<std::uint32_t> gearFrames = bus.gearFrames();
    EXPECT_EQ(gearFrames.size(), 128u);
    EXPECT_EQ(gearFrames[0], 0x01C0u);
    EXPECT_EQ(gearFrames[1], 0x01C1u);
}

TEST_F(DaliQueriesTest, AnAddressThatNeverAnswersIsInNoGroup)
{
    std::vector<Device> gear = SimulatedDaliBus::scriptedGear(2, 5, false);
    gear[0].groups = 0x0003;
    gear[1].groups = 0x0003;
    SimulatedDaliBus::Script script;
    // Both questions to address 1 (after the six start frames and the two to address 0).
    script.silent = {8, 9};
    bus.start(interfaceId, gear, script);
    QSignalSpy groups(bus.controller.get(), &DaliController::groupsDiscovered);
    ASSERT_TRUE(bus.run(bus.gear().discoverGroups, 2 * DaliController::queryMilliseconds + 30000));
    ASSERT_EQ(groups.size(), 1);
    const Membership membership = groups[0][0].value<Membership>();
    EXPECT_EQ(membership.at(0), DaliGroupMembership(0b01));
    EXPECT_EQ(membership.at(1), DaliGroupMembership(0b01));
    EXPECT_FALSE(bus.model->groups(1).known);
}

TEST_F(DaliQueriesTest, DeviceGroupsAskFourQuestionsAndTheInstanceQueryFollows)
{
    std::vector<Device> devices = SimulatedDaliBus::scriptedDevices(2, 0, 3);
    devices[1].groups = 0x80000001u;
    bus.start(interfaceId, devices);
    bus.controller->setMode(Dali::FrameType::ControlDevice);
    bus.model = bus.controller->ballastModel(interfaceId);
    QSignalSpy progress(bus.controller.get(), &DaliController::progress);
    QSignalSpy groups(bus.controller.get(), &DaliController::groupsDiscovered);
    QSignalSpy instances(bus.controller.get(), &DaliController::instancesDiscovered);
    ASSERT_TRUE(bus.run(bus.devices().discoverGroups));
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0][1].value<Dali::FrameType>(), Dali::FrameType::ControlDevice);
    const Membership membership = groups[0][0].value<Membership>();
    ASSERT_EQ(membership.size(), 2u);
    EXPECT_EQ(membership.at(31), DaliGroupMembership(0b10));
    EXPECT_EQ(progress[1], (QVariantList{1, 256}));
    EXPECT_EQ(progress[256], (QVariantList{128, 128}));
    EXPECT_EQ(instances.size(), 1);
    EXPECT_EQ(deviceOpcodesTo(1)[0], 0x41);
    EXPECT_EQ(deviceOpcodesTo(1)[3], 0x44);
}

TEST_F(DaliQueriesTest, InstancesAreReadWithinTheirRanges)
{
    std::vector<Device> devices = SimulatedDaliBus::scriptedDevices(3, 2, 3);
    // Device 0: in range. Device 1: out-of-range answers. Device 2: no instances.
    devices[0].instances[0] = {4, true, 7, 2, 3, 0x123456};
    devices[0].instances[1] = {31, false, 255, 4, 5, 0x000001};
    devices[1].instances[0] = {200, true, 40, 9, 9, 0xABCDEF};
    devices[1].instances[1] = {32, false, 32, 5, 6, 0};
    devices[2].instances.clear();
    devices[2].applicationController = true;
    bus.start(interfaceId, devices);
    bus.controller->setMode(Dali::FrameType::ControlDevice);
    QSignalSpy progress(bus.controller.get(), &DaliController::progress);
    QSignalSpy found(bus.controller.get(), &DaliController::instancesDiscovered);
    ASSERT_TRUE(bus.run(bus.devices().queryInstances));
    ASSERT_EQ(found.size(), 1);
    const Results results = found[0][0].value<Results>();
    ASSERT_EQ(results.size(), 64u);

    const DaliDeviceInstances& first = results.at(controlDeviceAt(0));
    EXPECT_EQ(first.flags(), 0x02);
    ASSERT_EQ(first.instanceCount(), 2);
    const DaliInstanceInfo a = first.instance(0);
    EXPECT_EQ(a.instanceType, 4);
    EXPECT_TRUE(a.instanceEnabled);
    EXPECT_EQ(a.primaryGroup, 7);
    EXPECT_EQ(a.eventScheme, 2);
    EXPECT_EQ(a.eventPriority, 3);
    EXPECT_EQ(a.eventFilter, 0x123456u);
    const DaliInstanceInfo b = first.instance(1);
    EXPECT_EQ(b.instanceType, 31);
    EXPECT_FALSE(b.instanceEnabled);
    EXPECT_EQ(b.primaryGroup, 255);
    EXPECT_EQ(b.eventScheme, 4);
    EXPECT_EQ(b.eventPriority, 5);

    const DaliDeviceInstances& second = results.at(controlDeviceAt(1));
    const DaliInstanceInfo c = second.instance(0);
    EXPECT_EQ(c.instanceType, 255);
    EXPECT_EQ(c.primaryGroup, 255);
    EXPECT_EQ(c.eventScheme, 0);
    EXPECT_EQ(c.eventPriority, 4);
    EXPECT_EQ(c.eventFilter, 0xABCDEFu);
    const DaliInstanceInfo d = second.instance(1);
    EXPECT_EQ(d.instanceType, 255);
    EXPECT_EQ(d.primaryGroup, 255);
    EXPECT_EQ(d.eventScheme, 0);
    EXPECT_EQ(d.eventPriority, 4);

    // Without the instances bit no count is asked; an empty address gives capabilities 0.
    EXPECT_EQ(results.at(controlDeviceAt(2)).flags(), 0x01);
    EXPECT_EQ(deviceOpcodesTo(2), (std::vector<std::uint8_t>{0x46}));
    EXPECT_EQ(results.at(controlDeviceAt(40)).flags(), 0);
    EXPECT_EQ(progress.first(), (QVariantList{0, 64}));
    EXPECT_EQ(progress[progress.size() - 2], (QVariantList{64, 64}));
    EXPECT_EQ(progress.last(), (QVariantList{128, 128}));
    // Each question for instances 0 and 1 before the next question.
    const std::vector<std::uint8_t> asked = deviceOpcodesTo(0);
    EXPECT_EQ(asked,
              (std::vector<std::uint8_t>{0x46, 0x35, 0x80, 0x80, 0x86, 0x86, 0x88, 0x88, 0x8B, 0x8B,
                                         0x84, 0x84, 0x90, 0x90, 0x91, 0x91, 0x92, 0x92}));
}

TEST_F(DaliQueriesTest, AnEmptyLineAndACollidingLineEndTheirQueries)
{
    for (const bool collide : {false, true}) {
        SCOPED_TRACE(collide ? "every answer collides" : "no devices");
        SimulatedDaliBus::Script script;
        script.collideAlways = collide;
        bus.start(interfaceId,
                  collide ? SimulatedDaliBus::scriptedDevices(2, 3, 1) : std::vector<Device>(),
                  script);
        bus.controller->setMode(Dali::FrameType::ControlDevice);
        QSignalSpy groups(bus.controller.get(), &DaliController::groupsDiscovered);
        QSignalSpy found(bus.controller.get(), &DaliController::instancesDiscovered);
        ASSERT_TRUE(bus.run(bus.devices().discoverGroups));
        ASSERT_EQ(groups.size(), 1);
        EXPECT_TRUE(groups[0][0].value<Membership>().empty());
        ASSERT_EQ(found.size(), 1);
        const Results results = found[0][0].value<Results>();
        ASSERT_EQ(results.size(), 64u);
        for (const auto& entry : results)
            EXPECT_EQ(entry.second.flags(), 0);
    }
}

TEST_F(DaliQueriesTest, AbortEndsAGroupQueryButNotAnInstanceQuery)
{
    bus.start(interfaceId, SimulatedDaliBus::scriptedGear(2, 1, false));
    QSignalSpy groups(bus.controller.get(), &DaliController::groupsDiscovered);
    QSignalSpy progress(bus.controller.get(), &DaliController::progress);
    bus.gear().discoverGroups->activate(QAction::Trigger);
    bus.controller->abortOperation();
    EXPECT_TRUE(bus.idle());
    EXPECT_EQ(groups.size(), 0);
    EXPECT_EQ(progress.last(), (QVariantList{128, 128}));
    ASSERT_TRUE(bus.waitIdle());

    bus.devices().queryInstances->activate(QAction::Trigger);
    bus.controller->abortOperation();
    EXPECT_EQ(bus.controller->operation(), DaliController::Operation::QueryInstances);
    ASSERT_TRUE(bus.waitIdle());
}
