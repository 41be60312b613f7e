// Remote devices, DALI interfaces, KiNET power supplies and controllers.
#include "usage_objects.h"

#include "archive/array_transponder.h"
#include "model/controller.h"
#include "model/rd_key.h"
#include "model/remote_device.h"

#include <QStringList>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace {

using UsageTest::addPreparedObject;
using UsageTest::addTestObject;
using UsageTest::committedAvailableCount;
using UsageTest::committedUsedCount;
using UsageTest::TrackerDatabaseTest;

Archive::ConstObjectPtr<RemoteDevice>
addDevice(std::uint8_t type, std::uint8_t number, std::uint32_t controller,
          const std::function<void(RemoteDevice&)>& setup = {})
{
    auto device = Archive::ObjectPtr<RemoteDevice>::create(RDKey(type, number));
    device->setControllerId(controller);
    if (setup)
        setup(*device);
    const auto added = addPreparedObject(device);
    UsageTracker::addRemoteDevice(*added);
    return added;
}

struct DeviceFeatureCase
{
    std::uint8_t type;
    std::vector<int> available;
    int used;
};

class DeviceFeatureTest : public TrackerDatabaseTest,
                          public ::testing::WithParamInterface<DeviceFeatureCase>
{
};

TEST_P(DeviceFeatureTest, AddedAndRemovedDevicesCountTheirFeatures)
{
    const DeviceFeatureCase& c = GetParam();
    Archive::ConstObjectPtr<RemoteDevice> device;
    edit([&] { device = addDevice(c.type, 1, Archive::INVALID_OBJECT); });
    EXPECT_EQ(committedAvailableCount(17), 1);
    for (int number : c.available)
        EXPECT_EQ(committedAvailableCount(number), 1) << number;
    if (c.used >= 0)
        EXPECT_EQ(committedUsedCount(c.used), 1);
    edit([&] { UsageTracker::removeRemoteDevice(*device); });
    EXPECT_EQ(committedAvailableCount(17), 0);
    for (int number : c.available)
        EXPECT_EQ(committedAvailableCount(number), 0) << number;
    if (c.used >= 0)
        EXPECT_EQ(committedUsedCount(c.used), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Types, DeviceFeatureTest,
    ::testing::Values(DeviceFeatureCase{101, {4, 9, 10}, -1},
                      DeviceFeatureCase{102, {4, 9, 10}, -1},
                      DeviceFeatureCase{103, {4, 9, 10}, -1}, DeviceFeatureCase{104, {16}, -1},
                      DeviceFeatureCase{107, {16}, -1}, DeviceFeatureCase{105, {11, 12, 13}, -1},
                      DeviceFeatureCase{106, {}, 5}, DeviceFeatureCase{115, {}, 5},
                      DeviceFeatureCase{109, {}, 36}, DeviceFeatureCase{110, {}, 36},
                      DeviceFeatureCase{114, {}, 36}, DeviceFeatureCase{116, {}, 8},
                      DeviceFeatureCase{117, {}, 8}, DeviceFeatureCase{118, {}, 8}));

using DeviceUsageTest = TrackerDatabaseTest;

TEST_F(DeviceUsageTest, MuvD4LinesOwnTheirDaliInterfacesAndCountForTheController)
{
    Archive::ConstObjectPtr<RemoteDevice> device;
    edit([&] {
        device = addDevice(115, 1, 3, [](RemoteDevice& d) {
            d.setDaliInterfaceId(0, 20);
            d.setDaliInterfaceId(2, 22);
        });
    });
    EXPECT_EQ(UsageTracker::findDaliInterface(20), (DaliInterfaceOwner{20, device->id, 0}));
    EXPECT_EQ(UsageTracker::findDaliInterface(22), (DaliInterfaceOwner{20, device->id, 2}));
    EXPECT_FALSE(UsageTracker::isDaliInterfaceRegistered(21));
    EXPECT_EQ(UsageTracker::getControllerDaliInterfaceCount(3), 2);
    EXPECT_EQ(UsageTracker::getRemoteDeviceCount(3), 1u);
    // An interface that has an owner keeps it.
    edit([] { UsageTracker::addDaliInterface(20, DaliInterfaceOwner{19, 3, 0}); });
    EXPECT_EQ(UsageTracker::getControllerDaliInterfaceCount(3), 2);
    edit([&] { UsageTracker::removeRemoteDevice(*device); });
    EXPECT_FALSE(UsageTracker::isDaliInterfaceRegistered(20));
    EXPECT_EQ(UsageTracker::getControllerDaliInterfaceCount(3), 0);
    EXPECT_EQ(committed<DaliInterfaceUsage>()->controllerDaliInterfaceCounts.count(3), 0u);
}

TEST_F(DeviceUsageTest, DeviceOfNoControllerChangesNoCount)
{
    edit([&] {
        addDevice(106, 1, Archive::INVALID_OBJECT,
                  [](RemoteDevice& d) { d.setDaliInterfaceId(0, 5); });
    });
    EXPECT_TRUE(UsageTracker::isDaliInterfaceRegistered(5));
    EXPECT_TRUE(committed<DaliInterfaceUsage>()->controllerDaliInterfaceCounts.empty());
    EXPECT_TRUE(committed<RemoteDeviceUsage>()->controllerRemoteDevices.empty());
}

TEST_F(DeviceUsageTest, RemovalErasesTheAddressWhateverItNames)
{
    const std::uint8_t address[2] = {101, 4};
    Archive::ConstObjectPtr<RemoteDevice> first;
    Archive::ConstObjectPtr<RemoteDevice> second;
    edit([&] {
        first = addDevice(101, 4, 2);
        second = addDevice(101, 4, 2);
    });
    EXPECT_EQ(UsageTracker::findRemoteDeviceByAddress(address), second->id);
    edit([&] { UsageTracker::removeRemoteDevice(*first); });
    EXPECT_FALSE(UsageTracker::isRemoteDeviceAddressUsed(address));
    EXPECT_EQ(UsageTracker::getRemoteDevicesOfController(2), (std::set<std::uint32_t>{second->id}));
}

TEST_F(DeviceUsageTest, TheFirstSerialHolderKeepsIt)
{
    Archive::ConstObjectPtr<RemoteDevice> first;
    edit([&] {
        first = addDevice(101, 1, 2, [](RemoteDevice& d) { d.setSerialNumber("A1", 0); });
        addDevice(101, 2, 2, [](RemoteDevice& d) { d.setSerialNumber("A1", 0); });
        UsageTracker::addRemoteDeviceSerialNumber(9, 0, 101, QString());
    });
    const SerialNumberOwner owner = UsageTracker::findRemoteDeviceBySerialNumber(101, "A1");
    EXPECT_EQ(owner.objectId, first->id);
    EXPECT_EQ(owner.replicationId, 0u);
    EXPECT_EQ(UsageTracker::findRemoteDeviceBySerialNumber(102, "A1").objectId,
              Archive::INVALID_OBJECT);
    EXPECT_EQ(committed<RemoteDeviceUsage>()->remoteDeviceSerialNumbers.size(), 1u);
}

TEST_F(DeviceUsageTest, TouchPanelLeavesEveryInterfaceSet)
{
    Archive::ConstObjectPtr<RemoteDevice> panel;
    edit([&] {
        panel = addDevice(116, 1, 2, [](RemoteDevice& d) { d.setIpAddress(7); });
        UsageTracker::setInterfaceRemoteDevice(9, panel->id, true);
    });
    EXPECT_TRUE(UsageTracker::isInterfaceRemoteDevice(7, panel->id));
    EXPECT_TRUE(UsageTracker::isInterfaceRemoteDevice(9, panel->id));
    edit([&] { UsageTracker::removeRemoteDevice(*panel); });
    EXPECT_TRUE(committed<RemoteDeviceUsage>()->interfaceRemoteDevices.empty());
}

TEST_F(DeviceUsageTest, KinetAddressZeroIsIgnoredButNumberZeroIsAccepted)
{
    edit([] {
        UsageTracker::setKinetPowerSupplyAddress(0, 4, true);
        UsageTracker::setKinetPowerSupplyNumber(0, 4, true);
        UsageTracker::setKinetPowerSupplyAddress(0x0A000001, 5, true);
        UsageTracker::setKinetPowerSupplyAddress(0x0A000001, 6, true);
    });
    EXPECT_FALSE(UsageTracker::isKinetPowerSupplyAddressUsed(0));
    EXPECT_TRUE(committed<KinetPowerSupplyUsage>()->suppliesByAddress.count(0) == 0);
    EXPECT_EQ(UsageTracker::findKinetPowerSupplyByNumber(0), 4u);
    EXPECT_EQ(UsageTracker::findKinetPowerSupplyByAddress(0x0A000001), 5u);
    edit([] { UsageTracker::setKinetPowerSupplyAddress(0x0A000001, 6, false); });
    EXPECT_FALSE(UsageTracker::isKinetPowerSupplyAddressUsed(0x0A000001));
}

TEST_F(DeviceUsageTest, HostedStationsAndAddressUsers)
{
    const std::uint8_t address[2] = {104, 3};
    Archive::ConstObjectPtr<RemoteDevice> screen;
    edit([&] {
        screen = addDevice(111, 1, 2, [](RemoteDevice& d) { d.setStationId(6); });
        UsageTracker::addRemoteDeviceAddressUser(address, 16, 40);
        UsageTracker::addRemoteDeviceAddressUser(address, 16, 41);
    });
    EXPECT_EQ(UsageTracker::findRemoteDevice(6), screen->id);
    EXPECT_EQ(UsageTracker::getRemoteDeviceAddressUsers(address, 16).size(), 2u);
    edit([&] {
        UsageTracker::removeRemoteDeviceAddressUser(address, 16, 40);
        UsageTracker::removeRemoteDeviceAddressUser(address, 16, 41);
    });
    EXPECT_TRUE(committed<RemoteDeviceUsage>()->remoteDeviceAddressUsers.empty());
}

class ControllerUsageTest : public TrackerDatabaseTest
{
protected:
    void TearDown() override
    {
        UsageTracker::setPatchUsageFunction({});
        TrackerDatabaseTest::TearDown();
    }

    Archive::ConstObjectPtr<Controller>
    addController(HardwareType kind, std::uint32_t number,
                  const std::function<void(Controller&)>& setup = {})
    {
        return addTestObject<Controller>([&](Controller& c) {
            c.setKind(kind);
            c.setUserId(UserObjectId(number, QString()));
            if (setup)
                setup(c);
        });
    }

    int calls = 0;
};

TEST_F(ControllerUsageTest, PatchUsageOfNoControllerIsZeroAndTouchesNothing)
{
    UsageTracker::setPatchUsageFunction([this](std::uint32_t) {
        ++calls;
        return 5;
    });
    EXPECT_EQ(UsageTracker::getControllerPatchUsage(Archive::INVALID_OBJECT), 0);
    EXPECT_EQ(UsageTracker::getControllerPatchUsage(17), 0);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(committed<ControllerUsage>()->patchUsageCache.empty());
}

TEST_F(ControllerUsageTest, PatchUsageIsCachedOnlyOutsideATransaction)
{
    UsageTracker::setPatchUsageFunction([this](std::uint32_t controller) {
        ++calls;
        return std::int32_t(controller) + 40;
    });
    Archive::ConstObjectPtr<Controller> controller;
    edit([&] {
        controller = addController(1, 1);
        EXPECT_EQ(UsageTracker::getControllerPatchUsage(controller->id), 40);
        EXPECT_EQ(UsageTracker::getControllerPatchUsage(controller->id), 40);
    });
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(committed<ControllerUsage>()->patchUsageCache.empty());
    EXPECT_EQ(UsageTracker::getControllerPatchUsage(controller->id), 40);
    EXPECT_EQ(UsageTracker::getControllerPatchUsage(controller->id), 40);
    EXPECT_EQ(calls, 3);
    edit([&] { UsageTracker::invalidateControllerPatchUsage(controller->id); });
    EXPECT_EQ(UsageTracker::getControllerPatchUsage(controller->id), 40);
    EXPECT_EQ(calls, 4);
}

QStringList patchCacheLines;

void collectPatchCacheLines(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtDebugMsg && text.startsWith(QStringLiteral("UsageTracker: patch usage")))
        patchCacheLines << text;
}

// A figure asked for while the database delivers a commit cannot be stored (no edit is allowed
// then): the figure is still answered, the cache stays as it was and the error is logged.
TEST_F(ControllerUsageTest, APatchUsageStoreFailureStillReturnsTheFigure)
{
    UsageTracker::setPatchUsageFunction([this](std::uint32_t controller) {
        ++calls;
        return std::int32_t(controller) + 70;
    });
    Archive::ConstObjectPtr<Controller> first;
    edit([&] { first = addController(1, 1); });
    const std::uint32_t firstId = first->id;

    Archive::ArrayTransponder watcher(getArrayIdForType<Controller>());
    std::vector<std::int32_t> figures;
    watcher.callback = [&](const Archive::ArrayChangeSignal&) {
        figures.push_back(UsageTracker::getControllerPatchUsage(firstId));
    };
    patchCacheLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectPatchCacheLines);
    edit([&] { addController(1, 2); });
    qInstallMessageHandler(previous);

    EXPECT_EQ(figures, std::vector<std::int32_t>{std::int32_t(firstId) + 70});
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(committed<ControllerUsage>()->patchUsageCache.empty());
    ASSERT_EQ(patchCacheLines.size(), 1);
    EXPECT_TRUE(patchCacheLines[0].startsWith(
        QStringLiteral("UsageTracker: patch usage of controller %1 not cached: ").arg(firstId)))
        << patchCacheLines[0].toStdString();

    // Outside the delivery the figure is stored as usual.
    watcher.callback = {};
    EXPECT_EQ(UsageTracker::getControllerPatchUsage(firstId), std::int32_t(firstId) + 70);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(committed<ControllerUsage>()->patchUsageCache.at(firstId).usage,
              std::int32_t(firstId) + 70);
    EXPECT_EQ(UsageTracker::getControllerPatchUsage(firstId), std::int32_t(firstId) + 70);
    EXPECT_EQ(calls, 2);
}

TEST_F(ControllerUsageTest, WithoutACalculatorTheFigureIsZero)
{
    Archive::ConstObjectPtr<Controller> controller;
    edit([&] { controller = addController(1, 1); });
    EXPECT_EQ(UsageTracker::getControllerPatchUsage(controller->id), 0);
}

TEST_F(ControllerUsageTest, RebuildCountsFeaturesNumbersSerialsAndLinks)
{
    Archive::ConstObjectPtr<Controller> qdr;
    Archive::ConstObjectPtr<Controller> wkr;
    Archive::ConstObjectPtr<Controller> zrm;
    edit([&] {
        qdr = addController(1, 4, [](Controller& c) {
            c.setCapacity(512);
            c.setSerialNumber(0, "S-1");
            c.setLinkedControllerId(2);
        });
        wkr = addController(3, 5, [](Controller& c) {
            c.setPanelFlagC(true);
            c.setPanelObjectId(8);
            c.setSerialNumber(0, "S-1");
        });
        zrm = addController(4, 6, [](Controller& c) { c.setVideoPatchId(7); });
    });
    // The rebuild walks the committed controllers, as at activation.
    edit([] { UsageTracker::rebuildControllerUsage(); });
    EXPECT_EQ(committedAvailableCount(51), 1);
    EXPECT_EQ(committedAvailableCount(52), 1);
    EXPECT_EQ(committedAvailableCount(21), 2);
    EXPECT_EQ(committedAvailableCount(9), 2);
    EXPECT_EQ(committedAvailableCount(10), 3);
    EXPECT_EQ(committedAvailableCount(0), 3);
    EXPECT_EQ(committedUsedCount(48), 2);
    EXPECT_EQ(committedUsedCount(22), 1);
    EXPECT_EQ(committedUsedCount(25), 1);
    EXPECT_EQ(UsageTracker::findControllerByNumber(5), wkr->id);
    EXPECT_EQ(UsageTracker::getControllerNumber(zrm->id), 6u);
    EXPECT_EQ(UsageTracker::findControllerBySerialNumber(1, "S-1"), qdr->id);
    EXPECT_EQ(UsageTracker::findControllerBySerialNumber(3, "S-1"), wkr->id);
    EXPECT_TRUE(UsageTracker::isTouchInterfaceController(8, wkr->id));
    EXPECT_EQ(UsageTracker::getLayoutContentKind(7), 98u);
    EXPECT_EQ(UsageTracker::getLayoutContentKind(8), 4u);
    EXPECT_EQ(UsageTracker::getLayoutContentKind(Archive::INVALID_OBJECT), 4u);
    EXPECT_TRUE(UsageTracker::getDmxProxyTargets().test(2));
    EXPECT_EQ(UsageTracker::findDmxProxySource(2, false), qdr->id);
    EXPECT_FALSE(committed<ControllerUsage>()->userNumbers.isFree(4));
}

TEST_F(ControllerUsageTest, RepeatedSerialOfOneTypeStaysWithTheLowerId)
{
    Archive::ConstObjectPtr<Controller> lower;
    edit([&] {
        lower = addController(2, 1, [](Controller& c) { c.setSerialNumber(0, "X"); });
        addController(2, 2, [](Controller& c) { c.setSerialNumber(1, "X"); });
    });
    edit([] { UsageTracker::rebuildControllerUsage(); });
    EXPECT_EQ(UsageTracker::findControllerBySerialNumber(2, "X"), lower->id);
    EXPECT_TRUE(UsageTracker::isControllerSerialNumberUsed({2, "X"}));
    edit([&] { UsageTracker::removeControllerSerialNumbers(lower->id, Archive::INVALID_OBJECT); });
    EXPECT_FALSE(UsageTracker::isControllerSerialNumberUsed({2, "X"}));
}

TEST_F(ControllerUsageTest, RemoveDmxProxyWithoutAPairDoesNothing)
{
    edit([] {
        UsageTracker::addDmxProxy(1, 3);
        UsageTracker::removeDmxProxy(2);
    });
    EXPECT_EQ(committedUsedCount(22), 1);
    EXPECT_TRUE(UsageTracker::getDmxProxyTargets().test(3));
    edit([] { UsageTracker::removeDmxProxy(1); });
    EXPECT_EQ(committedUsedCount(22), 0);
    EXPECT_FALSE(UsageTracker::getDmxProxyTargets().test(3));
    EXPECT_EQ(UsageTracker::findDmxProxySource(3, true), Archive::INVALID_OBJECT);
}

} // namespace
