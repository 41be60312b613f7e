// The device and project setting commands on an activated project: names that go to a touch
// panel's station, numbers that move the station number and put a serial number aside (also
// across merged edits), serial numbers kept unique per type, and the remote-site link.
#include "device_commands_project_test.h"

#include "commands/create_station_command.h"
#include "commands/set_cloud_connection_command.h"
#include "commands/set_remote_device_name_command.h"
#include "commands/set_remote_device_number_command.h"
#include "commands/set_remote_device_serial_number_command.h"

#include "appengine/station_library.h"
#include "appengine/usage_tracker.h"
#include "commands/operations/remote_site_operations.h"
#include "operations/remote_device_operations.h"
#include "operations/remote_device_spec.h"
#include "operations/station_operations.h"

#include "model/cloud_connection.h"
#include "model/remote_device.h"
#include "model/station.h"

namespace {

constexpr std::uint32_t absent = Archive::INVALID_OBJECT;
constexpr std::uint8_t wallDimmer = 101;

class DeviceSettingCommands : public CommandsTest::DeviceCommandsProjectTest
{
protected:
    void SetUp() override
    {
        DeviceCommandsProjectTest::SetUp();
        PendaxOperations::setStationModelCodeFunction(&stationModelCodeFromId);
    }
    void TearDown() override
    {
        PendaxOperations::setStationModelCodeFunction({});
        DeviceCommandsProjectTest::TearDown();
    }

    std::uint32_t addDevice(std::uint8_t type, std::uint8_t number, const QString& serial = {})
    {
        Archive::EditTransaction transaction(project->databaseId());
        RemoteDeviceSpec spec;
        spec.type = type;
        spec.number = number;
        const std::uint32_t id = PendaxOperations::createRemoteDevice(spec);
        if (!serial.isEmpty()) {
            Archive::editObject<RemoteDevice>(id)->setSerialNumber(serial, 0);
            UsageTracker::addRemoteDeviceSerialNumber(id, 0, type, serial);
        }
        transaction.commit();
        return id;
    }

    // A touch panel on the plan; answers its remote device.
    std::uint32_t addPanel()
    {
        auto command = std::make_unique<CreateStationCommand>(
            engine->stationLibrary().entryAt(0)->id, SpaceLocation(absent, QPointF(5, 5)), *engine);
        CreateStationCommand* raw = command.get();
        EXPECT_TRUE(push(std::move(command)));
        return raw->createdRemoteDevice();
    }

    static Archive::ConstObjectPtr<RemoteDevice> device(std::uint32_t id)
    {
        return Archive::findObject<RemoteDevice>(id);
    }
    static Archive::ConstObjectPtr<Station> stationOf(std::uint32_t deviceId)
    {
        return Archive::findObject<Station>(device(deviceId)->stationId());
    }
    static bitvector devices(std::initializer_list<std::uint32_t> ids)
    {
        bitvector set(40);
        for (const std::uint32_t id : ids)
            set.set(id);
        return set;
    }
    static std::uint32_t serialOwner(std::uint8_t type, const QString& serial)
    {
        return UsageTracker::findRemoteDeviceBySerialNumber(type, serial).objectId;
    }
};

TEST_F(DeviceSettingCommands, ANameGoesToThePanelsStationOrToTheDevice)
{
    const std::uint32_t panel = addPanel();
    const std::uint32_t dimmer = addDevice(wallDimmer, 1);
    ASSERT_TRUE(push(std::make_unique<SetRemoteDeviceNameCommand>(devices({panel, dimmer}),
                                                                  QStringLiteral("Lobby"))));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set device name"));
    EXPECT_EQ(stationOf(panel)->getUserName(), QStringLiteral("Lobby"));
    EXPECT_TRUE(device(panel)->name().isEmpty());
    EXPECT_EQ(device(dimmer)->name(), QStringLiteral("Lobby"));
    stack().undo();
    EXPECT_TRUE(stationOf(panel)->getUserName().isEmpty());
    EXPECT_TRUE(device(dimmer)->name().isEmpty());
}

TEST_F(DeviceSettingCommands, ANameOneDeviceBearsChangesNone)
{
    const std::uint32_t a = addDevice(wallDimmer, 1);
    const std::uint32_t b = addDevice(wallDimmer, 2);
    const std::uint32_t c = addDevice(wallDimmer, 3);
    ASSERT_TRUE(
        push(std::make_unique<SetRemoteDeviceNameCommand>(devices({b}), QStringLiteral("Hall"))));
    EXPECT_FALSE(push(
        std::make_unique<SetRemoteDeviceNameCommand>(devices({a, b, c}), QStringLiteral("Hall"))));
    EXPECT_TRUE(device(a)->name().isEmpty());
    EXPECT_TRUE(device(c)->name().isEmpty());
    // Vanished ids alone: nothing to name.
    EXPECT_FALSE(
        push(std::make_unique<SetRemoteDeviceNameCommand>(devices({39}), QStringLiteral("X"))));
}

TEST_F(DeviceSettingCommands, NumberRefusalsAndOneStepForTwoEdits)
{
    const std::uint32_t a = addDevice(wallDimmer, 1);
    addDevice(wallDimmer, 2);
    EXPECT_FALSE(push(std::make_unique<SetRemoteDeviceNumberCommand>(a, 1)));
    EXPECT_FALSE(push(std::make_unique<SetRemoteDeviceNumberCommand>(a, 2)));
    EXPECT_FALSE(push(std::make_unique<SetRemoteDeviceNumberCommand>(39, 7)));
    const int steps = stack().count();
    ASSERT_TRUE(push(std::make_unique<SetRemoteDeviceNumberCommand>(a, 5)));
    ASSERT_TRUE(push(std::make_unique<SetRemoteDeviceNumberCommand>(a, 6)));
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Remote Device Number"));
    EXPECT_EQ(device(a)->deviceNumber(), 6);
    const std::uint8_t six[2] = {wallDimmer, 6};
    EXPECT_EQ(UsageTracker::findRemoteDeviceByAddress(six), a);
    stack().undo();
    EXPECT_EQ(device(a)->deviceNumber(), 1);
    EXPECT_EQ(UsageTracker::findRemoteDeviceByAddress(six), absent);
}

TEST_F(DeviceSettingCommands, APanelsNumberMovesItsStationNumber)
{
    const std::uint32_t first = addPanel();
    const std::uint32_t second = addPanel();
    const std::uint32_t taken = stationOf(second)->userObjectId().number();
    const std::uint32_t before = stationOf(first)->userObjectId().number();
    // The other station has that number.
    EXPECT_FALSE(push(std::make_unique<SetRemoteDeviceNumberCommand>(first, taken)));
    ASSERT_TRUE(push(std::make_unique<SetRemoteDeviceNumberCommand>(first, 9)));
    EXPECT_EQ(stationOf(first)->userObjectId().number(), 9u);
    EXPECT_FALSE(UsageTracker::isIdFree(50, 9));
    EXPECT_TRUE(UsageTracker::isIdFree(50, before));
    stack().undo();
    EXPECT_EQ(stationOf(first)->userObjectId().number(), before);
    EXPECT_TRUE(UsageTracker::isIdFree(50, 9));
}

TEST_F(DeviceSettingCommands, NumberingIntoTheWheelRangePutsTheSerialAside)
{
    const QString serial = QStringLiteral("WD-7781");
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> steps;
    };
    // One edit 20 -> 3, and two merged edits 20 -> 16 -> 15 (the second puts it aside).
    for (const Case& c : {Case{"one edit", {3}}, Case{"merged edits", {16, 15}}}) {
        SCOPED_TRACE(c.what);
        const std::uint32_t id = addDevice(wallDimmer, 20, serial);
        const int steps = stack().count();
        for (const std::uint8_t number : c.steps)
            ASSERT_TRUE(push(std::make_unique<SetRemoteDeviceNumberCommand>(id, number)));
        EXPECT_EQ(stack().count(), steps + 1);
        EXPECT_TRUE(device(id)->serialNumber(0).isEmpty());
        EXPECT_EQ(serialOwner(wallDimmer, serial), absent);
        stack().undo();
        EXPECT_EQ(device(id)->deviceNumber(), 20);
        EXPECT_EQ(device(id)->serialNumber(0), serial);
        EXPECT_EQ(serialOwner(wallDimmer, serial), id);
        stack().redo();
        EXPECT_TRUE(device(id)->serialNumber(0).isEmpty());
        stack().undo();
        EXPECT_EQ(device(id)->serialNumber(0), serial);
        // The next case starts a step of its own.
        Archive::EditTransaction transaction(project->databaseId());
        PendaxOperations::removeRemoteDevice(id);
        transaction.commit();
        stack().clear();
    }
}

TEST_F(DeviceSettingCommands, ASerialTakenFromADeviceOfTheTypeReturnsOnUndo)
{
    const QString serial = QStringLiteral("WD-100");
    const std::uint32_t holder = addDevice(wallDimmer, 20, serial);
    const std::uint32_t other = addDevice(wallDimmer, 21);
    EXPECT_FALSE(push(std::make_unique<SetRemoteDeviceSerialNumberCommand>(holder, serial)));
    EXPECT_FALSE(push(std::make_unique<SetRemoteDeviceSerialNumberCommand>(absent, serial)));
    ASSERT_TRUE(push(std::make_unique<SetRemoteDeviceSerialNumberCommand>(other, serial)));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set device serial number"));
    EXPECT_EQ(device(other)->serialNumber(0), serial);
    EXPECT_TRUE(device(holder)->serialNumber(0).isEmpty());
    EXPECT_EQ(serialOwner(wallDimmer, serial), other);
    stack().undo();
    EXPECT_EQ(device(holder)->serialNumber(0), serial);
    EXPECT_TRUE(device(other)->serialNumber(0).isEmpty());
    EXPECT_EQ(serialOwner(wallDimmer, serial), holder);
}

TEST_F(DeviceSettingCommands, TheRemoteSiteLinkIsOneStep)
{
    EXPECT_FALSE(push(std::make_unique<SetCloudConnectionCommand>(nullptr, *engine)));
    auto connection = std::make_shared<const CloudConnection>(
        QByteArray("portal.example"), QStringLiteral("api.portal.example"),
        QStringLiteral("ana@site.example"), QStringLiteral("site-41"),
        QStringLiteral("Harbour Offices"), QByteArray("Bearer t"));
    ASSERT_TRUE(push(std::make_unique<SetCloudConnectionCommand>(connection, *engine)));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Configure Remote Site connection"));
    EXPECT_TRUE(TovikOperations::cloudConnectionDiffers(nullptr));
    EXPECT_FALSE(push(std::make_unique<SetCloudConnectionCommand>(connection, *engine)));
    stack().undo();
    EXPECT_FALSE(TovikOperations::cloudConnectionDiffers(nullptr));
    stack().redo();
    EXPECT_TRUE(TovikOperations::cloudConnectionDiffers(nullptr));
}

} // namespace
