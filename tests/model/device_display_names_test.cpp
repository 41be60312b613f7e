// The display names of KiNET power supplies, DALI interfaces and remote devices, and the key
// texts of remote devices.
#include "model/dali_interface.h"
#include "model/kinet_power_supply.h"
#include "model/object_display_names.h"
#include "model/remote_device.h"

#include "protocols/device_types.h"

#include "array_database_fixture.h"

#include <gtest/gtest.h>

namespace {

class DeviceDisplayNamesTest : public ModelTest::ArrayDatabaseTest
{
protected:
    const Archive::ArrayDefinition* arrayDefinitions() const override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {12, 0xBFFFFFFFu, QStringLiteral("dali_interface"), 10},
            {20, 0xBFFFFFFFu, QStringLiteral("remote_device"), 10},
            {21, 0xBFFFFFFFu, QStringLiteral("kinet_power_supply"), 10},
            {-1, 0, QString(), 0}};
        return definitions;
    }

    Archive::ObjectId addDevice(std::uint8_t type, std::uint8_t number, const QString& name)
    {
        RemoteDevice device{RDKey(type, number)};
        device.setName(name);
        return add(device);
    }
};

TEST_F(DeviceDisplayNamesTest, RemoteDeviceNamesAndDefaults)
{
    const auto dali = addDevice(115, 2, QString());
    const auto dmx = addDevice(114, 7, QString());
    const auto named = addDevice(114, 3, QStringLiteral("Foyer"));
    const auto other = addDevice(101, 4, QString());
    bool defaulted = false;
    EXPECT_EQ(remoteDeviceDisplayName(dali, 0, false, false, &defaulted),
              QStringLiteral("Remote DALI 2"));
    EXPECT_TRUE(defaulted);
    EXPECT_EQ(remoteDeviceDisplayName(dmx), QStringLiteral("Remote DMX 7"));
    EXPECT_EQ(remoteDeviceDisplayName(named, 0, true, false, &defaulted),
              QStringLiteral("3: Foyer"));
    EXPECT_FALSE(defaulted);
    EXPECT_EQ(remoteDeviceDisplayName(dali, 0, false, true),
              QStringLiteral("Remote DALI 2 (") + deviceTypeName(115, 0, false) + ')');
    EXPECT_EQ(remoteDeviceDisplayName(other), deviceTypeName(101, 0, false) + " number 4");
    EXPECT_TRUE(remoteDeviceDisplayName(0xFFFFFFFFu).isEmpty());
    EXPECT_TRUE(remoteDeviceDisplayName(9).isEmpty());
    defaulted = true;
    QString text = QStringLiteral("unset");
    EXPECT_NO_THROW(text = remoteDeviceDisplayName(dali, 0, true, true, &defaulted, 0x7F00));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(defaulted);

    // With-type names the type by its long name in the brand column given.
    const auto panel = addDevice(111, 6, QStringLiteral("Foyer panel"));
    EXPECT_EQ(remoteDeviceDisplayName(panel, 0, false, true),
              QStringLiteral("Foyer panel (Tessaro Doder 5)"));
    EXPECT_EQ(remoteDeviceDisplayName(panel, 4, true, true),
              QStringLiteral("6: Foyer panel (Orvest 5\" Touchscreen)"));
}

TEST_F(DeviceDisplayNamesTest, DeviceKeyTexts)
{
    const QString type101 = deviceTypeName(101, 0, false);
    const QString type111 = deviceTypeName(111, 0, false);
    EXPECT_EQ(deviceKeyText(RDKey(101, 0)), type101 + " number ???");
    EXPECT_EQ(deviceKeyText(RDKey(101, 0), 0, true, true), "Any " + type101);
    EXPECT_EQ(deviceKeyText(RDKey(101, 0), 0, true, false), "any " + type101);
    EXPECT_EQ(deviceKeyText(RDKey(101, 12)), type101 + " number 12");
    EXPECT_EQ(deviceKeyText(RDKey(111, 0)), type111);
    EXPECT_EQ(deviceKeyText(RDKey(111, 5)), type111 + " number 5");
    EXPECT_EQ(deviceKeyText(RDKey(255, 1)), QStringLiteral("??? number 1"));
    EXPECT_EQ(deviceKeyText(RDKey(100, 0)), QStringLiteral("??? number ???"));
}

TEST_F(DeviceDisplayNamesTest, SupplyAndInterfaceNames)
{
    KinetPowerSupply unnamed;
    unnamed.setNumber(5);
    unnamed.setType(KinetPowerSupplyType(QStringLiteral("PDS-150"), 2, 1, 0));
    const auto supply = add(unnamed);
    bool defaulted = false;
    EXPECT_EQ(kinetPowerSupplyDisplayName(supply, false, false, &defaulted), QString());
    EXPECT_TRUE(defaulted);
    EXPECT_EQ(kinetPowerSupplyDisplayName(supply, true, true), QStringLiteral("5: PDS-150"));
    DaliInterface bus;
    bus.setUserObjectId(UserObjectId(3, QString()));
    const auto unnamedBus = add(bus);
    bus.setUserObjectId(UserObjectId(4, QStringLiteral("Lobby")));
    const auto namedBus = add(bus);
    EXPECT_EQ(daliInterfaceDisplayName(unnamedBus), QStringLiteral("Interface 3"));
    EXPECT_EQ(daliInterfaceDisplayName(namedBus), QStringLiteral("Lobby"));
    EXPECT_TRUE(daliInterfaceDisplayName(0xFFFFFFFFu).isEmpty());
}

} // namespace
