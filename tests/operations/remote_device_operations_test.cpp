#include "operations/device_operations_fixture.h"

#include "operations/remote_device_operations.h"
#include "operations/universe_operations.h"

namespace {

using DeviceOperationsTest::DeviceDatabaseTest;

class RemoteDeviceOperations : public DeviceDatabaseTest
{
protected:
    std::uint32_t create(const RemoteDeviceSpec& spec)
    {
        std::uint32_t id = 0;
        edit([&] { id = PendaxOperations::createRemoteDevice(spec); });
        return id;
    }

    // The universe of a DALI interface, on no controller, as a new interface has it.
    std::uint32_t addDaliUniverse(std::uint32_t interfaceId)
    {
        return addUniverse(Archive::INVALID_OBJECT,
                           UniverseAddress(OutputDriverType::Dali, interfaceId));
    }

    std::uint32_t controllerOfInterface(std::uint32_t interfaceId)
    {
        return committed<Universe>(UsageTracker::getDaliInterfaceUniverse(interfaceId))
            ->controllerId();
    }

    static std::vector<std::uint32_t> slotsOf(const RemoteDevice& device)
    {
        std::vector<std::uint32_t> slotIds;
        for (std::uint32_t slot = 0; slot < device.daliInterfaceCount(); ++slot)
            slotIds.push_back(device.daliInterfaceId(slot));
        return slotIds;
    }

    Snapshot deviceSnapshot() { return snapshot({0, 19, 20, 30}); }
};

TEST_F(RemoteDeviceOperations, NextNumberIsTheLowestFreeOfTheType)
{
    for (std::uint8_t number : {1, 2, 4})
        addRemoteDevice(101, number, 0);
    addRemoteDevice(102, 3, 0);
    EXPECT_EQ(PendaxOperations::nextRemoteDeviceNumber(101), 3u);
    EXPECT_EQ(PendaxOperations::nextRemoteDeviceNumber(102), 1u);
    EXPECT_EQ(PendaxOperations::nextRemoteDeviceNumber(103), 1u);
}

TEST_F(RemoteDeviceOperations, NextNumberIs201WhenAllAreTaken)
{
    edit([] {
        for (std::uint32_t number = 1; number <= 200; ++number) {
            const std::uint8_t address[2] = {103, std::uint8_t(number)};
            UsageTracker::setRemoteDeviceAddress(address, number);
        }
    });
    EXPECT_EQ(PendaxOperations::nextRemoteDeviceNumber(103), 201u);
    edit([] {
        const std::uint8_t address[2] = {103, 200};
        UsageTracker::setRemoteDeviceAddress(address, Archive::INVALID_OBJECT);
    });
    EXPECT_EQ(PendaxOperations::nextRemoteDeviceNumber(103), 200u);
}

TEST_F(RemoteDeviceOperations, CreatedDeviceIsRegistered)
{
    const std::uint32_t controller = addController(7);
    const std::uint32_t id = create({101, 5, controller, QStringLiteral("Lobby I/O"), {}});
    const auto device = committed<RemoteDevice>(id);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->deviceType(), 101);
    EXPECT_EQ(device->deviceNumber(), 5);
    EXPECT_EQ(device->controllerId(), controller);
    EXPECT_EQ(device->name(), QStringLiteral("Lobby I/O"));
    EXPECT_EQ(UsageTracker::getRemoteDeviceCount(controller), 1u);
    const std::uint8_t address[2] = {101, 5};
    EXPECT_EQ(UsageTracker::findRemoteDeviceByAddress(address), id);
    EXPECT_EQ(PendaxOperations::nextRemoteDeviceNumber(101), 1u);
}

TEST_F(RemoteDeviceOperations, TouchPanelsKeepTheNameUnderKeyZero)
{
    for (std::uint8_t type : {116, 117, 118}) {
        const std::uint32_t id = create({type, 0, 0, QStringLiteral("WKQ-0042"), {}});
        const auto device = committed<RemoteDevice>(id);
        EXPECT_EQ(device->serialNumber(0), QStringLiteral("WKQ-0042")) << int(type);
        EXPECT_EQ(device->name(), QStringLiteral("WKQ-0042")) << int(type);
    }
    // Other types keep key 0 empty.
    EXPECT_TRUE(committed<RemoteDevice>(create({101, 1, 0, QStringLiteral("x"), {}}))
                    ->serialNumber(0)
                    .isEmpty());
}

TEST_F(RemoteDeviceOperations, TouchScreenLinksTheFirstId)
{
    const std::uint32_t id = create({112, 0, 0, QStringLiteral("Screen"), {6, 9}});
    EXPECT_EQ(committed<RemoteDevice>(id)->stationId(), 6u);
    EXPECT_EQ(UsageTracker::findRemoteDevice(6), id);
    const std::uint32_t unlinked = create({111, 0, 0, QStringLiteral("Screen"), {}});
    EXPECT_EQ(committed<RemoteDevice>(unlinked)->stationId(), Archive::INVALID_OBJECT);
}

TEST_F(RemoteDeviceOperations, MuvD4WithFourIdsFillsAndBindsItsSlots)
{
    const std::uint32_t controller = addController(2);
    for (std::uint32_t interfaceId : {3, 4, 5, 6})
        addDaliUniverse(interfaceId);
    const std::uint32_t id = create({115, 1, controller, QStringLiteral("D4"), {3, 4, 5, 6}});
    EXPECT_EQ(slotsOf(*committed<RemoteDevice>(id)), (std::vector<std::uint32_t>{3, 4, 5, 6}));
    for (std::uint32_t interfaceId : {3, 4, 5, 6}) {
        EXPECT_EQ(controllerOfInterface(interfaceId), controller) << interfaceId;
        EXPECT_EQ(UsageTracker::findDaliInterface(interfaceId),
                  (DaliInterfaceOwner{20, id, interfaceId - 3}));
    }
    EXPECT_EQ(UsageTracker::getControllerDaliInterfaceCount(controller), 4);
    EXPECT_EQ(UsageTracker::getControllerUniverses(controller).size(), 4u);
}

TEST_F(RemoteDeviceOperations, MuvD4WithThreeIdsKeepsItsSlotsEmpty)
{
    const std::uint32_t controller = addController(2);
    for (std::uint32_t interfaceId : {3, 4, 5})
        addDaliUniverse(interfaceId);
    const std::uint32_t id = create({115, 1, controller, QStringLiteral("D4"), {3, 4, 5}});
    const std::uint32_t none = Archive::INVALID_OBJECT;
    EXPECT_EQ(slotsOf(*committed<RemoteDevice>(id)),
              (std::vector<std::uint32_t>{none, none, none, none}));
    for (std::uint32_t interfaceId : {3, 4, 5})
        EXPECT_EQ(controllerOfInterface(interfaceId), Archive::INVALID_OBJECT);
    EXPECT_EQ(UsageTracker::getControllerDaliInterfaceCount(controller), 0);
}

TEST_F(RemoteDeviceOperations, MuvDTakesOneInterface)
{
    const std::uint32_t controller = addController(2);
    addDaliUniverse(8);
    const std::uint32_t id = create({106, 1, controller, QStringLiteral("D"), {8, 9}});
    EXPECT_EQ(slotsOf(*committed<RemoteDevice>(id)), std::vector<std::uint32_t>{8});
    EXPECT_EQ(controllerOfInterface(8), controller);
}

TEST_F(RemoteDeviceOperations, MuvAReleasesItsBusesByModeAndClaimsThemOnRestore)
{
    struct Case
    {
        std::uint8_t mode;
        std::uint8_t inputBus;
        std::vector<std::size_t> timecode;
        std::vector<std::size_t> audio;
    };
    const Case cases[] = {{2, 105, {3, 5}, {}}, {1, 201, {3}, {1}}};
    for (const Case& c : cases) {
        const std::uint32_t id = addRemoteDevice(105, 1, 0, [&](RemoteDevice& device) {
            device.setInputMode(c.mode);
            device.setInputBus(c.inputBus);
            device.setTimecodeBus(103);
        });
        edit([&] {
            auto timecode = Archive::editObject<TimecodeBuses>(TimecodeBuses::singletonId);
            for (std::size_t bus : c.timecode)
                timecode->markUsed(bus);
            auto audio = Archive::editObject<AudioBuses>(AudioBuses::singletonId);
            for (std::size_t bus : c.audio)
                audio->markUsed(bus);
        });
        const Snapshot before = deviceSnapshot();
        const UsageSnapshot usageBefore = usageSnapshot();

        Archive::ConstObjectPtr<RemoteDevice> removed;
        edit([&] { removed = PendaxOperations::removeRemoteDevice(id); });
        ASSERT_TRUE(removed);
        EXPECT_FALSE(committed<RemoteDevice>(id));
        for (std::size_t bus : c.timecode)
            EXPECT_FALSE(committed<TimecodeBuses>(TimecodeBuses::singletonId)->isUsed(bus));
        for (std::size_t bus : c.audio)
            EXPECT_FALSE(committed<AudioBuses>(AudioBuses::singletonId)->isUsed(bus));

        edit([&] { PendaxOperations::restoreRemoteDevice(removed); });
        EXPECT_EQ(deviceSnapshot(), before) << int(c.mode);
        EXPECT_EQ(usageSnapshot(), usageBefore) << int(c.mode);
        edit([&] { PendaxOperations::removeRemoteDevice(id); });
    }
}

TEST_F(RemoteDeviceOperations, MuvAWithoutBusesReleasesNothing)
{
    const std::uint32_t id = addRemoteDevice(105, 1, 0, [](RemoteDevice& device) {
        device.setInputMode(1);
        device.setInputBus(0);
        device.setTimecodeBus(0);
    });
    edit([] { Archive::editObject<TimecodeBuses>(TimecodeBuses::singletonId)->markUsed(0); });
    const Snapshot before = snapshot({0});
    edit([&] { PendaxOperations::removeRemoteDevice(id); });
    EXPECT_EQ(snapshot({0}), before);
}

TEST_F(RemoteDeviceOperations, DaliDeviceRemoveThenRestoreIsAnIdentity)
{
    const std::uint32_t controller = addController(2);
    addDaliUniverse(2);
    const std::uint32_t id = create({106, 1, controller, QStringLiteral("D"), {2}});
    const Snapshot before = deviceSnapshot();
    const UsageSnapshot usageBefore = usageSnapshot();
    Archive::ConstObjectPtr<RemoteDevice> removed;
    edit([&] { removed = PendaxOperations::removeRemoteDevice(id); });
    EXPECT_EQ(UsageTracker::getControllerDaliInterfaceCount(controller), 0);
    EXPECT_EQ(UsageTracker::getRemoteDeviceCount(controller), 0u);
    edit([&] { PendaxOperations::restoreRemoteDevice(removed); });
    EXPECT_EQ(deviceSnapshot(), before);
    EXPECT_EQ(usageSnapshot(), usageBefore);
    EXPECT_EQ(UsageTracker::getControllerDaliInterfaceCount(controller), 1);
}

TEST_F(RemoteDeviceOperations, RemovingAMissingDeviceChangesNothing)
{
    const Snapshot before = deviceSnapshot();
    Archive::ConstObjectPtr<RemoteDevice> removed;
    edit([&] { removed = PendaxOperations::removeRemoteDevice(42); });
    EXPECT_FALSE(removed);
    edit([&] { PendaxOperations::restoreRemoteDevice(removed); });
    EXPECT_EQ(deviceSnapshot(), before);
}

TEST_F(RemoteDeviceOperations, SlotSetToItsOwnInterfaceChangesNothing)
{
    const std::uint32_t controller = addController(2);
    addDaliUniverse(2);
    const std::uint32_t id = create({106, 1, controller, QStringLiteral("D"), {2}});
    const Snapshot before = deviceSnapshot();
    const UsageSnapshot usageBefore = usageSnapshot();
    std::int32_t former = 0;
    edit([&] { former = PendaxOperations::setRemoteDeviceDaliInterface(id, 0, 2); });
    EXPECT_EQ(former, 2);
    EXPECT_EQ(deviceSnapshot(), before);
    EXPECT_EQ(usageSnapshot(), usageBefore);
}

TEST_F(RemoteDeviceOperations, SlotSetToMinusOneUnbindsTheFormerInterface)
{
    const std::uint32_t controller = addController(2);
    addDaliUniverse(2);
    const std::uint32_t id = create({106, 1, controller, QStringLiteral("D"), {2}});
    std::int32_t former = 0;
    edit([&] { former = PendaxOperations::setRemoteDeviceDaliInterface(id, 0, -1); });
    EXPECT_EQ(former, 2);
    EXPECT_EQ(committed<RemoteDevice>(id)->daliInterfaceId(0), Archive::INVALID_OBJECT);
    EXPECT_EQ(controllerOfInterface(2), Archive::INVALID_OBJECT);
    EXPECT_FALSE(UsageTracker::isDaliInterfaceRegistered(2));
    EXPECT_EQ(UsageTracker::getControllerDaliInterfaceCount(controller), 0);
}

TEST_F(RemoteDeviceOperations, SlotTakesANewInterfaceAndBindsIt)
{
    const std::uint32_t controller = addController(2);
    addDaliUniverse(2);
    addDaliUniverse(7);
    const std::uint32_t id = create({115, 1, controller, QStringLiteral("D4"), {}});
    std::int32_t former = 0;
    edit([&] { former = PendaxOperations::setRemoteDeviceDaliInterface(id, 2, 7); });
    EXPECT_EQ(former, -1);
    EXPECT_EQ(committed<RemoteDevice>(id)->daliInterfaceId(2), 7u);
    EXPECT_EQ(controllerOfInterface(7), controller);
    EXPECT_EQ(UsageTracker::findDaliInterface(7), (DaliInterfaceOwner{20, id, 2}));
    EXPECT_EQ(UsageTracker::getControllerDaliInterfaceCount(controller), 1);
    // Undo: the former value goes back.
    edit([&] { former = PendaxOperations::setRemoteDeviceDaliInterface(id, 2, former); });
    EXPECT_EQ(former, 7);
    EXPECT_EQ(controllerOfInterface(7), Archive::INVALID_OBJECT);
    EXPECT_EQ(UsageTracker::getControllerDaliInterfaceCount(controller), 0);
    // A slot the type does not have and a missing device change nothing.
    edit([&] { former = PendaxOperations::setRemoteDeviceDaliInterface(id, 4, 2); });
    EXPECT_EQ(former, -1);
    edit([&] { former = PendaxOperations::setRemoteDeviceDaliInterface(77, 0, 2); });
    EXPECT_EQ(former, -1);
    EXPECT_EQ(controllerOfInterface(2), Archive::INVALID_OBJECT);
}

TEST_F(RemoteDeviceOperations, StationSwapsTwiceAreAnIdentity)
{
    const std::uint32_t first = create({111, 0, 0, QStringLiteral("A"), {3}});
    const std::uint32_t second = create({113, 0, 0, QStringLiteral("B"), {}});
    const Snapshot before = deviceSnapshot();
    const UsageSnapshot usageBefore = usageSnapshot();
    std::map<std::uint32_t, std::int32_t> stations{{first, 5}, {second, 3}};
    edit([&] { PendaxOperations::swapRemoteDeviceStations(stations); });
    EXPECT_EQ(stations, (std::map<std::uint32_t, std::int32_t>{{first, 3}, {second, -1}}));
    EXPECT_EQ(committed<RemoteDevice>(first)->stationId(), 5u);
    EXPECT_EQ(committed<RemoteDevice>(second)->stationId(), 3u);
    EXPECT_EQ(UsageTracker::findRemoteDevice(5), first);
    EXPECT_EQ(UsageTracker::findRemoteDevice(3), second);
    edit([&] { PendaxOperations::swapRemoteDeviceStations(stations); });
    EXPECT_EQ(stations, (std::map<std::uint32_t, std::int32_t>{{first, 5}, {second, 3}}));
    EXPECT_EQ(deviceSnapshot(), before);
    EXPECT_EQ(usageSnapshot(), usageBefore);
}

TEST_F(RemoteDeviceOperations, IoChannelsOfSeveralDevicesAreSetAndPutBack)
{
    const std::uint32_t a = addRemoteDevice(101, 1, 0);
    const std::uint32_t b = addRemoteDevice(103, 2, 0);
    const std::uint32_t panel = addRemoteDevice(104, 1, 0);
    const Snapshot before = snapshot({20});
    boost::dynamic_bitset<> devices(250);
    devices.set(a);
    devices.set(b);
    devices.set(panel);
    std::map<std::uint32_t, RemoteDevice::IoChannel> former;
    edit([&] { PendaxOperations::setRemoteDeviceIoChannels(devices, 6, {0, 30, 80}, former); });
    EXPECT_EQ(former.size(), 2u);
    EXPECT_EQ(committed<RemoteDevice>(a)->ioChannel(6), (RemoteDevice::IoChannel{0, 30, 80}));
    EXPECT_EQ(committed<RemoteDevice>(b)->ioChannel(6), (RemoteDevice::IoChannel{0, 30, 80}));
    edit([&] { PendaxOperations::applyRemoteDeviceIoChannels(former, 6); });
    EXPECT_EQ(snapshot({20}), before);
}

} // namespace
