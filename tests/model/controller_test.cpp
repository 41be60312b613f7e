// Controllers: kind changes and their carried settings, kind-specific accessors, slots, GPIO
// inputs, limits and display names; old-version reads of every kind from byte streams built
// from the stored field lists (with what they hand to the legacy collector), the current form
// byte for byte, round trips and hostile input.
#include "model_stream_support.h"

#include "model/controller.h"
#include "model/edmx_pass_through_bus.h"

#include "archive/array_definition.h"
#include "archive/database.h"
#include "archive/database_settings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"
#include "archive/registry.h"

#include <map>
#include <memory>
#include <vector>

using namespace ModelTest;

namespace {

Controller controllerOfKind(HardwareType kind)
{
    Controller c;
    c.setKind(kind);
    return c;
}

// Every field of the persisted form, compared through the public accessors.
void expectSameController(const Controller& a, const Controller& b)
{
    EXPECT_EQ(a.kind(), b.kind());
    EXPECT_EQ(a.capacity(), b.capacity());
    EXPECT_EQ(a.userId(), b.userId());
    EXPECT_EQ(a.deviceSlots(), b.deviceSlots());
    EXPECT_EQ(a.optionWord(), b.optionWord());
    EXPECT_EQ(a.serialBaudRate(), b.serialBaudRate());
    EXPECT_EQ(a.serialDataBits(), b.serialDataBits());
    EXPECT_EQ(a.serialStopBits(), b.serialStopBits());
    EXPECT_EQ(a.serialParity(), b.serialParity());
    EXPECT_EQ(a.serialAssignment(), b.serialAssignment());
    for (std::size_t i = 0; i < Controller::gpioInputCount; ++i)
        EXPECT_EQ(a.gpioInput(i), b.gpioInput(i)) << i;
    EXPECT_EQ(a.passThroughBuses(), b.passThroughBuses());
    EXPECT_EQ(a.getArtnetUnicastOnly(), b.getArtnetUnicastOnly());
    EXPECT_EQ(a.getArtnetPollDisabled(), b.getArtnetPollDisabled());
    EXPECT_EQ(a.getArtnetSync(), b.getArtnetSync());
    EXPECT_EQ(a.getKinetSync(), b.getKinetSync());
    EXPECT_EQ(a.reservedWord(), b.reservedWord());
    EXPECT_EQ(a.dmxRefreshRate(), b.dmxRefreshRate());
    EXPECT_EQ(a.useAlternateIp(), b.useAlternateIp());
    EXPECT_EQ(a.ipAddress(), b.ipAddress());
    EXPECT_EQ(a.subnetMask(), b.subnetMask());
    EXPECT_EQ(a.isDmxMirrored(), b.isDmxMirrored());
    EXPECT_EQ(a.linkedControllerId(), b.linkedControllerId());
    EXPECT_EQ(a.pixelMatrixId(), b.pixelMatrixId());
    EXPECT_EQ(a.daliInterfaceId(), b.daliInterfaceId());
    EXPECT_EQ(a.videoPatchId(), b.videoPatchId());
    EXPECT_EQ(a.panelObjectId(), b.panelObjectId());
    EXPECT_EQ(a.sharedWordA(), b.sharedWordA());
    EXPECT_EQ(a.sharedWordB(), b.sharedWordB());
    EXPECT_EQ(a.sharedFlagA(), b.sharedFlagA());
    EXPECT_EQ(a.sharedFlagB(), b.sharedFlagB());
    EXPECT_EQ(a.modeByte(), b.modeByte());
    EXPECT_EQ(a.modeNumber(), b.modeNumber());
    EXPECT_EQ(a.kind1Byte(), b.kind1Byte());
    EXPECT_EQ(a.kind1Count(), b.kind1Count());
    EXPECT_EQ(a.kind2Flag(), b.kind2Flag());
    EXPECT_EQ(a.serial2BaudRate(), b.serial2BaudRate());
    EXPECT_EQ(a.serial2DataBits(), b.serial2DataBits());
    EXPECT_EQ(a.serial2StopBits(), b.serial2StopBits());
    EXPECT_EQ(a.serial2Parity(), b.serial2Parity());
    EXPECT_EQ(a.dhcp(), b.dhcp());
    EXPECT_EQ(a.kind45Flag(), b.kind45Flag());
    EXPECT_EQ(a.videoA(), b.videoA());
    EXPECT_EQ(a.videoB(), b.videoB());
    EXPECT_EQ(a.videoC(), b.videoC());
    EXPECT_EQ(a.videoD(), b.videoD());
    EXPECT_EQ(a.videoPercent(), b.videoPercent());
    EXPECT_EQ(a.videoE(), b.videoE());
    EXPECT_EQ(a.videoF(), b.videoF());
    EXPECT_EQ(a.videoG(), b.videoG());
    EXPECT_EQ(a.panelByteA(), b.panelByteA());
    EXPECT_EQ(a.panelByteB(), b.panelByteB());
    EXPECT_EQ(a.panelWordA(), b.panelWordA());
    EXPECT_EQ(a.panelWordB(), b.panelWordB());
    EXPECT_EQ(a.panelFlagA(), b.panelFlagA());
    EXPECT_EQ(a.panelFlagB(), b.panelFlagB());
    EXPECT_EQ(a.panelFlagC(), b.panelFlagC());
    EXPECT_EQ(a.legacyKindRecord().byteA, b.legacyKindRecord().byteA);
    EXPECT_EQ(a.legacyKindRecord().wordC, b.legacyKindRecord().wordC);
    // The same object writes the same bytes.
    EXPECT_EQ(writeBytes([&](OutStream& out) { a.streamOut(out); }).toHex(),
              writeBytes([&](OutStream& out) { b.streamOut(out); }).toHex());
}

// Sets every field the kind has to a value unlike its default.
Controller busyController(HardwareType kind)
{
    Controller c = controllerOfKind(kind);
    c.setCapacity(kind == 1 ? 512 : 4096);
    c.setUserId(UserObjectId(3, QStringLiteral("Main")));
    c.setSerialNumber(0, QStringLiteral("S-100"));
    c.setSerialNumber(4, QStringLiteral("S-104"));
    c.setVlanTag(4, 12);
    c.setOptionWord(0x1234);
    c.setSerialBaudRate(19200);
    c.setSerialDataBits(7);
    c.setSerialStopBits(2);
    c.setSerialParity(1);
    c.setSerialAssignment(0x55);
    for (std::size_t i = 0; i < 2; ++i) {
        c.setGpioInputType(i, 1);
        c.setGpioInputLow(i, std::uint8_t(10 + i));
        c.setGpioInputHigh(i, std::uint8_t(200 + i));
    }
    c.addPassThroughBus(3);
    c.addPassThroughBus(7999);
    c.setArtnetUnicastOnly(true);
    c.setArtnetPollDisabled(true);
    c.setArtnetSync(true);
    c.setKinetSync(true);
    c.setReservedWord(0x77);
    c.setDmxRefreshRate(2);
    c.setUseAlternateIp(true);
    c.setIpAddress(0x0A000001);
    c.setSubnetMask(0xFFFFFF00);
    c.setDmxMirrored(true);
    c.setLinkedControllerId(5);
    c.setPixelMatrixId(8);
    c.setDaliInterfaceId(11);
    c.setVideoPatchId(14);
    c.setPanelObjectId(13);
    c.setSharedWordA(0x1111);
    c.setSharedWordB(0x2222);
    c.setSharedFlagA(true);
    c.setSharedFlagB(true);
    c.setModeByte(3);
    c.setModeNumber(300);
    c.setKind1Byte(9);
    c.setKind1Count(6);
    c.setKind2Flag(true);
    c.setSerial2BaudRate(9600);
    c.setSerial2DataBits(5);
    c.setSerial2StopBits(2);
    c.setSerial2Parity(2);
    c.setDhcp(false);
    c.setKind45Flag(true);
    c.setVideoA(-5);
    c.setVideoB(6);
    c.setVideoC(7);
    c.setVideoD(8);
    c.setVideoPercent(50);
    c.setVideoE(1);
    c.setVideoF(2);
    c.setVideoG(3);
    c.setVideoFlag(true);
    c.setVideoWidth(1280);
    c.setVideoHeight(720);
    c.setPanelByteA(60);
    c.setPanelByteB(30);
    c.setPanelWordA(2);
    c.setPanelWordB(4);
    c.setPanelFlagA(0);
    c.setPanelFlagB(0);
    c.setPanelFlagC(true);
    return c;
}

} // namespace

// ---- Kind changes ---------------------------------------------------------------------------

TEST(ControllerKindTest, FreshKind7)
{
    const Controller c = controllerOfKind(7);
    EXPECT_EQ(c.kind(), 7);
    EXPECT_EQ(c.dmxRefreshRate(), 1);
    EXPECT_EQ(c.daliInterfaceId(), 0xFFFFFFFFu);
    EXPECT_EQ(c.capacity(), 512u);
    EXPECT_FALSE(c.isDmxMirrored());
    EXPECT_FALSE(c.useAlternateIp());
    EXPECT_EQ(c.ipAddress(), 0u);
    for (std::size_t i = 0; i < Controller::gpioInputCount; ++i)
        EXPECT_EQ(c.gpioInput(i), (GpioInput{2, 0, 50})) << i;
    EXPECT_EQ(c.deviceSlots().size(), 1u);
    EXPECT_EQ(c.deviceSlots().count(0), 1u);
}

TEST(ControllerKindTest, ConstructedControllerDefaults)
{
    const Controller c;
    EXPECT_EQ(c.kind(), 0);
    EXPECT_EQ(c.capacity(), 512u);
    EXPECT_EQ(c.optionWord(), 0x182u);
    EXPECT_EQ(c.serialBaudRate(), 38400u);
    EXPECT_EQ(c.serialDataBits(), 8);
    EXPECT_EQ(c.serialStopBits(), 1);
    EXPECT_EQ(c.serialParity(), 0u);
    EXPECT_EQ(c.serialAssignment(), 0xFFFFFFFFu);
    EXPECT_EQ(c.passThroughBuses().size(), 8000u);
    EXPECT_TRUE(c.passThroughBuses().none());
    EXPECT_EQ(c.dmxRefreshRate(), 255);
    EXPECT_EQ(c.id, Archive::INVALID_OBJECT);
    std::unique_ptr<Archive::ObjectBase> made = Archive::Registry::createObject(111);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->typeCode(), 111);
    EXPECT_EQ(getArrayIdForType<Controller>(), 19u);
}

TEST(ControllerKindTest, EachKindGetsItsDefaults)
{
    const Controller k1 = controllerOfKind(1);
    EXPECT_EQ(k1.capacity(), 1024u);
    EXPECT_EQ(k1.kind1Count(), 1u);
    EXPECT_EQ(k1.linkedControllerId(), 0xFFFFFFFFu);
    EXPECT_EQ(k1.modeNumber(), 0xFFFF);
    const Controller k2 = controllerOfKind(2);
    EXPECT_EQ(k2.capacity(), 10240u);
    EXPECT_TRUE(k2.dhcp());
    EXPECT_EQ(k2.serial2BaudRate(), 38400u);
    EXPECT_EQ(k2.pixelMatrixId(), 0xFFFFFFFFu);
    EXPECT_EQ(k2.videoC(), 1);
    EXPECT_EQ(k2.videoPercent(), 100);
    EXPECT_EQ(k2.videoWidth(), 1920);
    EXPECT_EQ(k2.videoHeight(), 1080);
    const Controller k3 = controllerOfKind(3);
    EXPECT_EQ(k3.capacity(), 512u);
    EXPECT_EQ(k3.panelByteA(), 50);
    EXPECT_EQ(k3.panelByteB(), 25);
    EXPECT_EQ(k3.panelWordA(), 1u);
    EXPECT_EQ(k3.panelWordB(), 3u);
    EXPECT_EQ(k3.panelObjectId(), 0xFFFFFFFFu);
    EXPECT_EQ(k3.daliInterfaceId(), 0xFFFFFFFFu);
    Controller k4;
    k4.setCapacity(4096);
    k4.setKind(4);
    EXPECT_EQ(k4.capacity(), 4096u); // the video kinds keep the capacity
    EXPECT_TRUE(k4.dhcp());
    EXPECT_EQ(k4.videoPatchId(), 0xFFFFFFFFu);
    EXPECT_EQ(k4.modeNumber(), 0xFFFF);
}

TEST(ControllerKindTest, CarriedSettingsAcrossKinds)
{
    Controller c = controllerOfKind(1);
    c.setModeByte(1);
    c.setModeNumber(7);
    c.setUseAlternateIp(true);
    c.setIpAddress(0x0A000002);
    c.setSubnetMask(0xFFFF0000);
    c.setSharedWordA(5);
    c.setKind(3);
    EXPECT_EQ(c.modeByte(), 0);
    EXPECT_EQ(c.modeNumber(), 0xFFFF);
    EXPECT_TRUE(c.useAlternateIp());
    EXPECT_EQ(c.ipAddress(), 0x0A000002u);
    EXPECT_EQ(c.subnetMask(), 0xFFFF0000u);
    EXPECT_EQ(c.sharedWordA(), 5);

    Controller k1 = controllerOfKind(1);
    k1.setModeByte(2);
    k1.setModeNumber(7);
    k1.setKind(3);
    EXPECT_EQ(k1.modeByte(), 2);
    EXPECT_EQ(k1.modeNumber(), 7);

    Controller off = controllerOfKind(7);
    off.setIpAddress(0x0A000003);
    off.setKind(2);
    EXPECT_TRUE(off.dhcp());
    EXPECT_EQ(off.ipAddress(), 0u);

    Controller on = controllerOfKind(7);
    on.setUseAlternateIp(true);
    on.setIpAddress(0x0A000003);
    on.setSubnetMask(0xFF000000);
    on.setKind(2);
    EXPECT_FALSE(on.dhcp());
    EXPECT_EQ(on.ipAddress(), 0x0A000003u);
    EXPECT_EQ(on.subnetMask(), 0xFF000000u);
    EXPECT_EQ(on.modeNumber(), 0xFFFF);

    // Kind 2 hands its address over only while DHCP is off.
    Controller fromDhcp = controllerOfKind(2);
    fromDhcp.setIpAddress(0x0A000004);
    fromDhcp.setVideoWidth(1280);
    fromDhcp.setKind(7);
    EXPECT_FALSE(fromDhcp.useAlternateIp());
    EXPECT_EQ(fromDhcp.ipAddress(), 0u);
    fromDhcp.setKind(2);
    EXPECT_EQ(fromDhcp.videoWidth(), 1920);
    Controller fromFixed = controllerOfKind(2);
    fromFixed.setDhcp(false);
    fromFixed.setIpAddress(0x0A000004);
    fromFixed.setVideoWidth(1280);
    fromFixed.setModeByte(4);
    fromFixed.setKind(4);
    EXPECT_FALSE(fromFixed.dhcp());
    EXPECT_EQ(fromFixed.ipAddress(), 0x0A000004u);
    EXPECT_EQ(fromFixed.modeByte(), 4);
}

TEST(ControllerKindTest, VlanTagsAndGpioInputsOnKindChanges)
{
    Controller toVideo = controllerOfKind(7);
    toVideo.setVlanTag(0, 5);
    toVideo.setVlanTag(2, 6);
    toVideo.setGpioInputType(0, 1);
    toVideo.setKind(4);
    toVideo.setKind(1); // from 4 the inputs are reset, but the tags are gone already
    EXPECT_EQ(toVideo.vlanTag(0), 0);
    EXPECT_EQ(toVideo.vlanTag(2), 0);
    EXPECT_EQ(toVideo.gpioInput(0), (GpioInput{2, 0, 50}));

    Controller toPjqw = controllerOfKind(7);
    toPjqw.setVlanTag(0, 5);
    toPjqw.setGpioInputType(0, 1);
    toPjqw.setDaliInterfaceId(3);
    toPjqw.setIpAddress(9);
    toPjqw.setKind(10);
    EXPECT_EQ(toPjqw.vlanTag(0), 5);
    EXPECT_EQ(toPjqw.gpioInput(0).type, 1);
    EXPECT_EQ(toPjqw.ipAddress(), 9u); // the record does not change between 7 and 10
    EXPECT_EQ(toPjqw.daliInterfaceId(), 0xFFFFFFFFu);
    toPjqw.setKind(7);
    EXPECT_EQ(toPjqw.daliInterfaceId(), 3u);
}

TEST(ControllerKindTest, VideoKindsKeepTheirRecordBetweenEachOther)
{
    Controller c = controllerOfKind(4);
    c.setVideoA(3);
    c.setVideoE(1);
    c.setVideoF(2);
    c.setVideoG(3);
    c.setKind(5);
    EXPECT_EQ(c.videoA(), 3);
    EXPECT_EQ(c.videoE(), 1);
    c.setKind(4);
    EXPECT_EQ(c.videoA(), 3);
    EXPECT_EQ(c.videoE(), 0);
    EXPECT_EQ(c.videoF(), 0);
    EXPECT_EQ(c.videoG(), 0);
}

TEST(ControllerKindTest, AcceptedKinds)
{
    struct Case
    {
        HardwareType from;
        std::vector<HardwareType> accepted;
    };
    const Case cases[] = {{0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
                          {1, {1, 2, 3, 6, 7, 8, 9, 10, 11}},
                          {3, {1, 2, 3, 6, 7, 8, 9, 10, 11}},
                          {4, {4, 5}},
                          {5, {4, 5}},
                          {7, {10}},
                          {10, {}},
                          {6, {}}};
    for (const Case& c : cases) {
        Controller controller = controllerOfKind(c.from);
        std::vector<HardwareType> accepted;
        for (int kind = 0; kind <= 11; ++kind)
            if (controller.acceptsKind(HardwareType(kind)))
                accepted.push_back(HardwareType(kind));
        EXPECT_EQ(accepted, c.accepted) << int(c.from);
    }
}

// ---- Accessors ------------------------------------------------------------------------------

TEST(ControllerAccessorTest, KindSpecificFieldsAnswerNeutralValuesElsewhere)
{
    Controller c = controllerOfKind(6);
    c.setDmxRefreshRate(2);
    c.setUseAlternateIp(true);
    c.setIpAddress(1);
    c.setDaliInterfaceId(3);
    c.setVideoC(9);
    c.setDmxMirrored(true);
    EXPECT_EQ(c.dmxRefreshRate(), 255);
    EXPECT_FALSE(c.useAlternateIp());
    EXPECT_EQ(c.ipAddress(), 0u);
    EXPECT_EQ(c.subnetMask(), 0u);
    EXPECT_EQ(c.daliInterfaceId(), 0xFFFFFFFFu);
    EXPECT_EQ(c.linkedControllerId(), 0xFFFFFFFFu);
    EXPECT_EQ(c.pixelMatrixId(), 0xFFFFFFFFu);
    EXPECT_EQ(c.videoPatchId(), 0xFFFFFFFFu);
    EXPECT_EQ(c.panelObjectId(), 0xFFFFFFFFu);
    EXPECT_FALSE(c.panelFlagC());
    EXPECT_FALSE(c.isDmxMirrored());
    EXPECT_EQ(c.videoC(), 1);
    EXPECT_EQ(c.videoPercent(), 0);
    EXPECT_EQ(c.kind1Count(), 1u);
    EXPECT_EQ(c.serial2BaudRate(), 38400u);
    EXPECT_EQ(c.panelByteA(), 50);

    // Kind 10 has no DALI interface; kind 3 has one.
    Controller pjqw = controllerOfKind(10);
    pjqw.setDaliInterfaceId(4);
    EXPECT_EQ(pjqw.daliInterfaceId(), 0xFFFFFFFFu);
    Controller wkr = controllerOfKind(3);
    wkr.setDaliInterfaceId(4);
    EXPECT_EQ(wkr.daliInterfaceId(), 4u);
    // The video size is read and written whatever the kind.
    pjqw.setVideoWidth(800);
    EXPECT_EQ(pjqw.videoWidth(), 800);
}

TEST(ControllerAccessorTest, DmxMirroring)
{
    Controller k1 = controllerOfKind(1);
    k1.setDmxMirrored(true);
    EXPECT_FALSE(k1.isDmxMirrored()); // only at capacity 512
    k1.setCapacity(512);
    EXPECT_TRUE(k1.isDmxMirrored());
    k1.setDmxMirrored(false);
    EXPECT_FALSE(k1.isDmxMirrored());
    k1.setCapacity(1024);
    k1.setCapacity(512);
    EXPECT_TRUE(k1.isDmxMirrored());
    k1.setCapacity(2048);
    EXPECT_FALSE(k1.isDmxMirrored());

    Controller k7 = controllerOfKind(7);
    k7.setCapacity(512);
    EXPECT_FALSE(k7.isDmxMirrored());
    EXPECT_EQ(k7.capacity(), 512u);
    k7.setDmxMirrored(true);
    EXPECT_TRUE(k7.isDmxMirrored());
}

TEST(ControllerAccessorTest, VlanTagsOnlyOnNetworkKinds)
{
    Controller k2 = controllerOfKind(2);
    k2.setVlanTag(0, 9);
    EXPECT_EQ(k2.vlanTag(0), 0);
    EXPECT_EQ(k2.deviceSlots().at(0).vlanTag, 0);
    EXPECT_EQ(k2.deviceSlots().size(), 1u);
    Controller k3 = controllerOfKind(3);
    k3.setVlanTag(2, 9);
    EXPECT_EQ(k3.vlanTag(2), 9);
    EXPECT_EQ(k3.deviceSlots().size(), 2u);
    EXPECT_EQ(k3.vlanTag(5), 0);
}

TEST(ControllerAccessorTest, DeviceSlots)
{
    Controller c = controllerOfKind(7);
    c.setSerialNumber(0, QStringLiteral("A"));
    c.setSerialNumber(3, QStringLiteral("B"));
    c.setSerialNumber(5, QStringLiteral("B"));
    c.setVlanTag(3, 4);
    EXPECT_EQ(c.serialNumber(3), QStringLiteral("B"));
    EXPECT_TRUE(c.serialNumber(4).isEmpty());
    EXPECT_EQ(c.slotOfSerial(7, QStringLiteral("B")), 3);
    EXPECT_EQ(c.slotOfSerial(10, QStringLiteral("B")), -1);
    EXPECT_EQ(c.slotOfSerial(7, QStringLiteral("C")), -1);
    const std::map<std::uint32_t, QString> expected = {
        {0, QStringLiteral("A")}, {3, QStringLiteral("B")}, {5, QStringLiteral("B")}};
    EXPECT_EQ(c.serialNumbers(), expected);

    c.applySerialNumbers({{3, QStringLiteral("X")}, {9, QStringLiteral("Y")}});
    const std::map<std::uint32_t, QString> applied = {
        {0, QString()}, {3, QStringLiteral("X")}, {5, QString()}};
    EXPECT_EQ(c.serialNumbers(), applied);
    EXPECT_EQ(c.vlanTag(3), 4);

    c.setSerialNumber(0, QStringLiteral("A"));
    c.removeSlot(0);
    c.removeSlot(5);
    EXPECT_EQ(c.deviceSlots().size(), 2u);
    EXPECT_TRUE(c.serialNumber(0).isEmpty());
    c.setVlanTag(0, 2);
    c.clearSlots();
    EXPECT_EQ(c.deviceSlots().size(), 1u);
    EXPECT_EQ(c.deviceSlots().at(0), DeviceSlot());
}

TEST(ControllerAccessorTest, GpioInputs)
{
    Controller k7 = controllerOfKind(7);
    k7.setGpioInputType(2, 0);
    k7.setGpioInputLow(1, 12);
    k7.setGpioInputHigh(1, 240);
    EXPECT_EQ(k7.gpioInput(2), (GpioInput{2, 0, 50}));
    EXPECT_EQ(k7.gpioInput(1), (GpioInput{2, 12, 240}));
    Controller k10 = controllerOfKind(10);
    k10.setGpioInputType(2, 0);
    k10.setGpioInputType(8, 0);
    EXPECT_EQ(k10.gpioInput(2).type, 0);
    EXPECT_EQ(k10.gpioInput(8), (GpioInput{0, 0, 0}));
}

TEST(ControllerAccessorTest, LimitsByKindAndCapacity)
{
    struct Case
    {
        HardwareType kind;
        std::uint32_t capacity;
        std::uint32_t remoteDevices;
        std::uint32_t daliInterfaces;
        std::uint32_t universePairs;
        bool playback;
    };
    const Case cases[] = {
        {1, 2048, 64, 64, 8, true},
        {1, 1024, 64, 32, 4, true},
        {1, 512, 64, 16, 2, true},
        {2, 10240, 100, 100, 40, true},
        {3, 512, 64, 16, 2, false},
        {4, 256000, 100, 100, 200, false},
        {5, 0xFFFFFFFFu, 100, 100, 200, false},
        {7, 512, 0, 0, 2, false},
        {7, 1000, 0, 0, 2, false},
        {7, 511, 0, 0, 0, false},
        {10, 51200, 0, 0, 200, false},
        {0, 512, 0, 0, 2, false},
        {6, 512, 0, 0, 2, false},
    };
    for (const Case& c : cases) {
        Controller controller = controllerOfKind(c.kind);
        controller.setCapacity(c.capacity);
        SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.capacity);
        EXPECT_EQ(controller.remoteDeviceLimit(), c.remoteDevices);
        EXPECT_EQ(controller.daliInterfaceLimit(), c.daliInterfaces);
        EXPECT_EQ(controller.universePairLimit(), c.universePairs);
        EXPECT_EQ(controller.hasPlaybackFeatures(), c.playback);
    }
    Controller panel = controllerOfKind(3);
    panel.setPanelFlagC(true);
    EXPECT_TRUE(panel.hasPlaybackFeatures());
}

TEST(ControllerAccessorTest, CapacityTablesAndScreens)
{
    EXPECT_EQ(Controller::defaultCapacity(1), 1024u);
    EXPECT_EQ(Controller::defaultCapacity(2), 10240u);
    EXPECT_EQ(Controller::defaultCapacity(3), 512u);
    EXPECT_EQ(Controller::defaultCapacity(4), 256000u);
    EXPECT_EQ(Controller::defaultCapacity(5), 256000u);
    EXPECT_EQ(Controller::defaultCapacity(7), 0u);
    EXPECT_EQ(Controller::largestCapacity(1), 2048u);
    EXPECT_EQ(Controller::largestCapacity(2), 51200u);
    EXPECT_EQ(Controller::largestCapacity(3), 512u);
    EXPECT_EQ(Controller::largestCapacity(4), 768000u);
    EXPECT_EQ(Controller::largestCapacity(5), 1536000u);
    EXPECT_EQ(Controller::largestCapacity(10), 0u);
    EXPECT_TRUE(Controller::capacityChoices(1).empty());
    EXPECT_EQ(Controller::capacityChoices(2).size(), 10u);
    EXPECT_EQ(Controller::capacityChoices(2).back(), 51200u);
    EXPECT_EQ(Controller::capacityChoices(4),
              (std::vector<std::uint32_t>{25600, 51200, 128000, 256000, 512000, 768000}));
    EXPECT_EQ(Controller::capacityChoices(5).back(), 1536000u);
    EXPECT_TRUE(Controller::capacityChoices(7).empty());

    EXPECT_EQ(controllerOfKind(3).screenSize(), QSize(480, 272));
    EXPECT_FALSE(controllerOfKind(7).screenSize().isValid());
}

// ---- Database questions ---------------------------------------------------------------------

// A database with the controller and pass-through bus arrays, made the default for the test.
class ControllerDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {19, 0xBFFFFFFFu, QStringLiteral("controller"), 100},
            {57, 0xBFFFFFFFu, QStringLiteral("edmx_pass_through_bus"), 8000},
            {-1, 0, QString(), 0}};
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("controller test");
        dbId = Archive::Database::create(settings, definitions, -1);
        Archive::Database::setDefaultId(dbId);
    }

    void TearDown() override
    {
        if (Archive::Database::exists(dbId))
            Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }

    template <class T> Archive::ObjectId add(const T& object)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(getArrayIdForType<T>(), id, Archive::ObjectPtr<T>::create(object), dbId);
        transaction.commit();
        return id;
    }

    int dbId = -1;
};

TEST_F(ControllerDatabaseTest, PassThroughQuestionsAskOnlyExistingBuses)
{
    EdmxPassThroughBus quiet;
    quiet.setNumber(4);
    EdmxPassThroughBus listening;
    listening.setNumber(5);
    listening.setInputProtocol(EdmxPassThroughBus::SacnInput);
    const Archive::ObjectId quietId = add(quiet);
    const Archive::ObjectId listeningId = add(listening);

    Controller c = controllerOfKind(7);
    c.addPassThroughBus(quietId);
    c.addPassThroughBus(900); // no such bus
    EXPECT_FALSE(c.hasPassThroughInput());
    EXPECT_TRUE(c.hasPassThroughBusNumber(4));
    EXPECT_FALSE(c.hasPassThroughBusNumber(5));
    EXPECT_FALSE(c.hasPassThroughBusNumber(0)); // bus 900 does not exist
    c.addPassThroughBus(listeningId);
    EXPECT_TRUE(c.hasPassThroughInput());
    EXPECT_TRUE(c.hasPassThroughBusNumber(5));
    c.removePassThroughBus(listeningId);
    EXPECT_FALSE(c.hasPassThroughInput());
    c.addPassThroughBus(8000); // beyond the set
    EXPECT_EQ(c.passThroughBuses().count(), 2u);
}

TEST_F(ControllerDatabaseTest, BusOfAUniverseIsTheFirstThatListsIt)
{
    EdmxPassThroughBus first;
    first.addUniverse(4);
    EdmxPassThroughBus second;
    second.addUniverse(5);
    second.addUniverse(4);
    const Archive::ObjectId firstId = add(first);
    const Archive::ObjectId secondId = add(second);
    ASSERT_LT(firstId, secondId);
    EXPECT_EQ(busOfUniverse(4), firstId);
    EXPECT_EQ(busOfUniverse(5, dbId), secondId);
    EXPECT_EQ(busOfUniverse(6), 0xFFFFFFFFu);
}

TEST_F(ControllerDatabaseTest, DisplayNames)
{
    Controller unnamed = controllerOfKind(7);
    unnamed.setUserId(UserObjectId(3, QString()));
    Controller named = controllerOfKind(2);
    named.setUserId(UserObjectId(4, QStringLiteral("Roof")));
    const Archive::ObjectId unnamedId = add(unnamed);
    const Archive::ObjectId namedId = add(named);

    bool defaulted = false;
    EXPECT_EQ(controllerDisplayName(unnamedId, true, 6, &defaulted),
              QStringLiteral("3: Controller 3"));
    EXPECT_TRUE(defaulted);
    EXPECT_EQ(controllerDisplayName(unnamedId, false, 6), QStringLiteral("Controller 3"));
    EXPECT_EQ(controllerDisplayName(unnamedId, false, 0),
              QStringLiteral("Controller 3 (Tessaro Control)"));
    EXPECT_EQ(controllerDisplayName(unnamedId, true, 2), QStringLiteral("3: Controller 3 (BLRZ)"));
    EXPECT_EQ(controllerDisplayName(namedId, true, 1, &defaulted),
              QStringLiteral("4: Roof (KTB X)"));
    EXPECT_FALSE(defaulted);
    EXPECT_EQ(controllerDisplayName(namedId, false, 255), QStringLiteral("Roof (Controller)"));
    EXPECT_TRUE(controllerDisplayName(0xFFFFFFFFu, true, 6).isEmpty());
    EXPECT_TRUE(controllerDisplayName(77, true, 6).isEmpty());
}

TEST_F(ControllerDatabaseTest, AnyVideoController)
{
    EXPECT_FALSE(anyVideoController());
    add(controllerOfKind(7));
    EXPECT_FALSE(anyVideoController());
    add(controllerOfKind(5));
    EXPECT_TRUE(anyVideoController(dbId));
}

// ---- Persisted form -------------------------------------------------------------------------

namespace {

constexpr quint32 sampleLeadingWord = 0xABCD0001u;

struct OldController
{
    quint16 version;
    HardwareType kind;
    quint32 capacity = 512;
    quint32 optionWord = 130;
    bool withSlot0 = true;  // versions from 186: whether the slot map holds slot 0
    quint32 mapEntries = 0; // kinds 4 and 5, versions 62 to 171
};

// One entry of the adjustment map of a video controller of versions 62 to 171: the key, then the
// record in block 258 (16.16 level, size, point, position, four factors, two mask numbers).
void legacyAdjustmentEntry(Bytes& b, quint8 key)
{
    b.u8(key).tag(258).i32(0x8000 + key).value(QSize(64, 32)).value(QPointF(1.5, 2.5));
    b.value(QPointF(-3, 4)).value(0.5).value(0.25).value(2.0).value(1.0).u32(key).u32(9);
}

LegacyAdjustmentRecord expectedLegacyAdjustment(quint8 key)
{
    LegacyAdjustmentRecord record;
    record.level = 0x8000 + key;
    record.size = QSize(64, 32);
    record.point = QPointF(1.5, 2.5);
    record.position = QPointF(-3, 4);
    record.factors = {0.5f, 0.25f, 2.0f, 1.0f};
    record.maskValueA = key;
    record.maskValueB = 9;
    return record;
}

// The kind record of the case in its stored form at the case's version.
void oldKindRecord(Bytes& b, const OldController& c)
{
    const quint16 v = c.version;
    const bool droppedWord = v < 112 || (v >= 120 && v <= 124);
    const bool vlanWord = v >= 153 && v <= 185;
    switch (c.kind) {
    case 1:
        b.u8(2).u8(9);
        if (v >= 104)
            b.u16(0x1111).u16(0x2222);
        b.boolean(true);
        if (v >= 126)
            b.boolean(false);
        b.boolean(true).u32(0x0A000001).u32(0xFFFFFF00);
        if (droppedWord)
            b.u32(0xDEAD);
        if (vlanWord)
            b.u16(33);
        b.u32(5);
        if (v < 691)
            b.u8(2).u16(7).u8(3).u16(8).u16(0x99);
        b.u8(1).u16(44).u8(6);
        if (v >= 713)
            b.boolean(false);
        break;
    case 2:
        b.u8(0);
        if (!(v < 56 || v == 62))
            b.boolean(false);
        b.u32(19200).u8(7).u8(2).u8(1).u32(0x0A000001).u32(0xFFFFFF00);
        if (droppedWord)
            b.u32(0xDEAD);
        b.boolean(false).u32(8).i32(-5).i32(6).u16(7);
        if (v >= 134)
            b.u8(8);
        b.u8(3).u16(300);
        if (v >= 192)
            b.u8(50);
        if (v >= 69)
            b.boolean(true).u16(1280).u16(720);
        if (v >= 483)
            b.u8(1).u8(2).u8(3);
        break;
    case 3:
        b.u8(2).boolean(true).u32(0x0A000001).u32(0xFFFFFF00);
        if (droppedWord)
            b.u32(0xDEAD);
        if (vlanWord)
            b.u16(33);
        b.u8(1).u16(2);
        if (v >= 10 && v < 691)
            b.u8(1).u16(4).u16(5);
        b.u8(60).u8(30).u32(2).u32(4).u8(0).u8(0).boolean(true).u32(11);
        if (v >= 104)
            b.u16(0x1111).u16(0x2222);
        b.boolean(true);
        if (v >= 129)
            b.boolean(false);
        b.u32(13);
        break;
    case 4:
    case 5:
        if (v >= 66)
            b.u8(2).u32(0x0A000001).u32(0xFFFFFF00);
        if (droppedWord)
            b.u32(0xDEAD);
        if (v >= 66)
            b.boolean(false);
        if (v >= 124)
            b.boolean(true).i32(-1).i32(2).u16(3).u8(4);
        if (v >= 66)
            b.u8(5).u16(6);
        if (v >= 192)
            b.u8(70);
        if (v >= 582)
            b.u8(7).u8(8).u8(9);
        b.u32(14);
        if (v >= 62 && v < 172) {
            b.block(8, c.mapEntries);
            for (quint32 i = 0; i < c.mapEntries; ++i)
                legacyAdjustmentEntry(b, quint8(i));
        }
        break;
    case 7:
    case 10:
        b.u8(2);
        if (v >= 400)
            b.boolean(true);
        b.boolean(true).u32(0x0A000001).u32(0xFFFFFF00).u32(15);
        if (v >= 366)
            b.u16(0x1111).u16(0x2222).boolean(true).boolean(true);
        break;
    case 6:
    case 8:
    case 9:
        b.u8(1).u8(2).u32(3).u32(4).u8(5).u8(6).u32(7);
        break;
    default:
        break;
    }
}

// A whole stored controller: number 3 "Main", slots, option word, serial port, GPIO inputs,
// the kind record, pass-through data and the flags, each where the case's version has it.
QByteArray oldControllerBytes(const OldController& c)
{
    const quint16 v = c.version;
    Bytes b;
    b.u8(c.kind).u32(c.capacity);
    if (v >= 135 && v < 618)
        b.u32(sampleLeadingWord);
    if (v < 300)
        b.u16(3).text(QStringLiteral("Main"));
    else
        b.tag(441).u32(3).text(QStringLiteral("Main"));
    if (v < 138) {
        b.text(QStringLiteral("S-100"));
    } else if (v < 186) {
        b.block(8, 2).u32(0).text(QStringLiteral("X")).u32(1).text(QStringLiteral("Y"));
    } else {
        b.block(8, c.withSlot0 ? 2 : 1);
        if (c.withSlot0)
            b.u32(0).tag(407).text(QStringLiteral("S-100")).u16(12);
        b.u32(2).tag(407).text(QStringLiteral("S-102")).u16(0);
    }
    if (v > 80)
        b.u32(c.optionWord);
    b.u32(19200).u8(7).u8(2).u8(1).u32(0x55);
    for (quint8 i = 0; i < 8; ++i)
        b.u8(i % 3).u8(i).u8(quint8(100 + i));
    oldKindRecord(b, c);
    if (v >= 691 && v <= 699) {
        b.block(8, 1).i32(1).tag(710).text(QStringLiteral("B")).u8(2).u16(3);
        if (v >= 697)
            b.u16(4);
        if (v <= 696)
            b.u16(0x1234);
    } else if (v >= 700) {
        QByteArray bits(1000, 0);
        bits[0] = 0x08;
        bits[999] = char(0x80);
        b.block(24, 8000).raw(bits);
    }
    b.boolean(true);
    if (v > 256)
        b.boolean(true);
    if (v > 77)
        b.boolean(true).boolean(true);
    if (v > 301)
        b.u16(0x77);
    return b.bytes();
}

// What the reader makes of the case, stated from the stored field lists.
void expectOldController(const Controller& r, const OldController& c,
                         const LegacyStreamedData& legacy)
{
    const quint16 v = c.version;
    const HardwareType k = c.kind;
    EXPECT_EQ(r.kind(), k);
    EXPECT_EQ(r.capacity(), c.capacity);
    EXPECT_EQ(r.userId(), UserObjectId(3, QStringLiteral("Main")));
    // Slots.
    const bool networkKind = k == 1 || k == 3 || k == 7 || k == 10;
    if (v < 138) {
        EXPECT_EQ(r.serialNumber(0), QStringLiteral("S-100"));
    } else if (v < 186) {
        EXPECT_EQ(r.deviceSlots().size(), 1u);
        EXPECT_TRUE(r.serialNumber(0).isEmpty());
    } else {
        EXPECT_EQ(r.serialNumber(0), c.withSlot0 ? QStringLiteral("S-100") : QString());
        EXPECT_EQ(r.serialNumber(2), QStringLiteral("S-102"));
    }
    EXPECT_EQ(r.deviceSlots().count(0), 1u);
    std::uint16_t vlan = 0;
    if ((k == 1 || k == 3) && v >= 153 && v <= 185)
        vlan = 33;
    else if (v >= 186 && c.withSlot0 && networkKind)
        vlan = 12;
    EXPECT_EQ(r.vlanTag(0), vlan);
    // Option word.
    std::uint32_t option = 0x182;
    if (v > 80) {
        option = c.optionWord;
        if (v < 694 && option == 255)
            option = 0xFFFF;
        if (v < 714)
            option |= 0x100;
    }
    EXPECT_EQ(r.optionWord(), option);
    EXPECT_EQ(r.serialBaudRate(), 19200u);
    EXPECT_EQ(r.serialParity(), 1u);
    EXPECT_EQ(r.serialAssignment(), 0x55u);
    EXPECT_EQ(r.gpioInput(7), (GpioInput{1, 7, 107}));
    // Kind record.
    switch (k) {
    case 1:
        EXPECT_EQ(r.dmxRefreshRate(), 2);
        EXPECT_EQ(r.kind1Byte(), 9);
        EXPECT_EQ(r.sharedWordA(), v >= 104 ? 0x1111 : 0);
        EXPECT_EQ(r.sharedWordB(), v >= 104 ? 0x2222 : 0);
        EXPECT_TRUE(r.sharedFlagA());
        EXPECT_EQ(r.sharedFlagB(), v < 126);
        EXPECT_TRUE(r.useAlternateIp());
        EXPECT_EQ(r.ipAddress(), 0x0A000001u);
        EXPECT_EQ(r.subnetMask(), 0xFFFFFF00u);
        EXPECT_EQ(r.linkedControllerId(), 5u);
        EXPECT_EQ(r.modeByte(), 1);
        EXPECT_EQ(r.modeNumber(), 44);
        EXPECT_EQ(r.kind1Count(), 6u);
        EXPECT_EQ(r.isDmxMirrored(), v < 713 && c.capacity == 512);
        break;
    case 2:
        EXPECT_EQ(r.dmxRefreshRate(), 0);
        EXPECT_EQ(r.kind2Flag(), v < 56 || v == 62);
        EXPECT_EQ(r.serial2BaudRate(), 19200u);
        EXPECT_EQ(r.serial2DataBits(), 7);
        EXPECT_EQ(r.serial2StopBits(), 2);
        EXPECT_EQ(r.serial2Parity(), 1u);
        EXPECT_EQ(r.ipAddress(), 0x0A000001u);
        EXPECT_FALSE(r.dhcp());
        EXPECT_EQ(r.pixelMatrixId(), 8u);
        EXPECT_EQ(r.videoA(), -5);
        EXPECT_EQ(r.videoB(), 6);
        EXPECT_EQ(r.videoC(), 7);
        EXPECT_EQ(r.videoD(), v >= 134 ? 8 : 0);
        EXPECT_EQ(r.modeByte(), 3);
        EXPECT_EQ(r.modeNumber(), 300);
        EXPECT_EQ(r.videoPercent(), v >= 192 ? 50 : 100);
        EXPECT_EQ(r.videoFlag(), v >= 69);
        EXPECT_EQ(r.videoWidth(), v >= 69 ? 1280 : 1920);
        EXPECT_EQ(r.videoHeight(), v >= 69 ? 720 : 1080);
        EXPECT_EQ(r.videoG(), v >= 483 ? 3 : 0);
        break;
    case 3:
        EXPECT_EQ(r.dmxRefreshRate(), 2);
        EXPECT_TRUE(r.useAlternateIp());
        EXPECT_EQ(r.modeByte(), 1);
        EXPECT_EQ(r.modeNumber(), 2);
        EXPECT_EQ(r.panelByteA(), 60);
        EXPECT_EQ(r.panelByteB(), 30);
        EXPECT_EQ(r.panelWordA(), 2u);
        EXPECT_EQ(r.panelWordB(), 4u);
        EXPECT_EQ(r.panelFlagA(), 0);
        EXPECT_TRUE(r.panelFlagC());
        EXPECT_EQ(r.daliInterfaceId(), 11u);
        EXPECT_EQ(r.sharedWordA(), v >= 104 ? 0x1111 : 0);
        EXPECT_EQ(r.sharedFlagB(), v < 129);
        EXPECT_EQ(r.panelObjectId(), 13u);
        break;
    case 4:
    case 5:
        EXPECT_EQ(r.dmxRefreshRate(), v >= 66 ? 2 : 1);
        EXPECT_EQ(r.ipAddress(), v >= 66 ? 0x0A000001u : 0u);
        EXPECT_EQ(r.dhcp(), v < 66);
        EXPECT_EQ(r.kind45Flag(), v >= 124);
        EXPECT_EQ(r.videoA(), v >= 124 ? -1 : 0);
        EXPECT_EQ(r.videoC(), v >= 124 ? 3 : 1);
        EXPECT_EQ(r.videoD(), v >= 124 ? 4 : 0);
        EXPECT_EQ(r.modeByte(), v >= 66 ? 5 : 0);
        EXPECT_EQ(r.modeNumber(), v >= 66 ? 6 : 0xFFFF);
        EXPECT_EQ(r.videoPercent(), v >= 192 ? 70 : 100);
        EXPECT_EQ(r.videoE(), v >= 582 ? 7 : 0);
        EXPECT_EQ(r.videoPatchId(), 14u);
        break;
    case 7:
    case 10:
        EXPECT_EQ(r.dmxRefreshRate(), 2);
        EXPECT_EQ(r.isDmxMirrored(), v >= 400);
        EXPECT_TRUE(r.useAlternateIp());
        EXPECT_EQ(r.ipAddress(), 0x0A000001u);
        EXPECT_EQ(r.daliInterfaceId(), k == 7 ? 15u : 0xFFFFFFFFu);
        EXPECT_EQ(r.sharedWordA(), v >= 366 ? 0x1111 : 0);
        EXPECT_EQ(r.sharedWordB(), v >= 366 ? 0x2222 : 0);
        EXPECT_EQ(r.sharedFlagB(), v >= 366);
        break;
    default:
        break;
    }
    // What goes to the collector.
    const bool legacyKind = k == 6 || k == 8 || k == 9;
    ASSERT_EQ(legacy.controllerKindRecords.count(7), legacyKind ? 1u : 0u);
    if (legacyKind) {
        const LegacyControllerKindRecord& record = legacy.controllerKindRecords.at(7);
        EXPECT_EQ(record.leadingWord, v >= 135 && v < 618 ? sampleLeadingWord : 0xFFFFFFFFu);
        EXPECT_EQ(record.byteA, 1);
        EXPECT_EQ(record.byteB, 2);
        EXPECT_EQ(record.wordA, 3u);
        EXPECT_EQ(record.wordB, 4u);
        EXPECT_EQ(record.byteC, 5);
        EXPECT_EQ(record.byteD, 6);
        EXPECT_EQ(record.wordC, 7u);
        EXPECT_EQ(r.legacyKindRecord(), record);
    }
    std::map<std::pair<std::uint32_t, std::uint32_t>, LegacyPassThroughBus> buses;
    if (k == 1 && v < 691) {
        buses[{7, 1}] = LegacyPassThroughBus{2, 7, 0x99};
        buses[{7, 2}] = LegacyPassThroughBus{3, 8, 0x99};
    } else if (k == 3 && v < 10) {
        buses[{7, 1}] = LegacyPassThroughBus{0, 0xFFFF, 0};
    } else if (k == 3 && v < 691) {
        buses[{7, 1}] = LegacyPassThroughBus{1, 4, 5};
    }
    EXPECT_EQ(legacy.passThroughBuses, buses);
    // Pass-through buses and flags.
    if (v >= 700) {
        EXPECT_EQ(r.passThroughBuses().count(), 2u);
        EXPECT_TRUE(r.passThroughBuses().test(3));
        EXPECT_TRUE(r.passThroughBuses().test(7999));
    } else {
        EXPECT_TRUE(r.passThroughBuses().none());
    }
    EXPECT_EQ(r.passThroughBuses().size(), 8000u);
    EXPECT_TRUE(r.getArtnetUnicastOnly());
    EXPECT_EQ(r.getArtnetPollDisabled(), v > 256);
    EXPECT_EQ(r.getArtnetSync(), v > 77);
    EXPECT_EQ(r.getKinetSync(), v > 77);
    EXPECT_EQ(r.reservedWord(), v > 301 ? 0x77 : 0);
}

} // namespace

TEST(ControllerStreamTest, ReadsEveryKindInEveryArchiveVersion)
{
    const quint16 versions[] = {
        5,   10,  55,  56,  62,  65,  66,  68,  69,  77,  78,  80,  81,  103, 104, 111, 112,
        119, 120, 124, 125, 126, 128, 129, 133, 134, 135, 137, 138, 152, 153, 171, 172, 185,
        186, 191, 192, 256, 257, 299, 300, 301, 302, 365, 366, 399, 400, 482, 483, 581, 582,
        617, 618, 690, 691, 693, 694, 696, 697, 699, 700, 704, 705, 712, 713, 714, 738};
    for (HardwareType kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        for (quint16 version : versions) {
            OldController c{version, kind};
            c.capacity = (version % 2) ? 512 : 1024;
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " version " << version);
            auto legacy = std::make_shared<LegacyStreamedData>();
            Controller read = controllerOfKind(3);
            read.id = 7;
            ASSERT_TRUE(readBytes(
                oldControllerBytes(c), version, [&](InStream& in) { read.streamIn(in); }, legacy));
            EXPECT_EQ(read.id, 7u);
            expectOldController(read, c, *legacy);
        }
    }
}

TEST(ControllerStreamTest, OptionWordConversions)
{
    struct Case
    {
        quint16 version;
        quint32 stored;
        quint32 expected;
    };
    const Case cases[] = {{600, 255, 0xFFFF}, {693, 255, 0xFFFF}, {694, 255, 0x1FF},
                          {700, 130, 0x182},  {713, 130, 0x182},  {714, 130, 130},
                          {714, 255, 255},    {80, 255, 0x182}};
    for (const Case& c : cases) {
        OldController old{c.version, 7};
        old.optionWord = c.stored;
        Controller read;
        ASSERT_TRUE(readBytes(oldControllerBytes(old), c.version,
                              [&](InStream& in) { read.streamIn(in); }));
        EXPECT_EQ(read.optionWord(), c.expected) << c.version << " " << c.stored;
    }
}

TEST(ControllerStreamTest, SlotZeroIsAddedWhenTheMapLacksIt)
{
    OldController c{738, 7};
    c.withSlot0 = false;
    Controller read;
    ASSERT_TRUE(readBytes(oldControllerBytes(c), 738, [&](InStream& in) { read.streamIn(in); }));
    EXPECT_EQ(read.deviceSlots().size(), 2u);
    EXPECT_EQ(read.deviceSlots().at(0), DeviceSlot());
}

TEST(ControllerStreamTest, OldSerialForms)
{
    Controller v137;
    ASSERT_TRUE(
        readBytes(oldControllerBytes({137, 7}), 137, [&](InStream& in) { v137.streamIn(in); }));
    EXPECT_EQ(v137.serialNumber(0), QStringLiteral("S-100"));
    Controller v150;
    ASSERT_TRUE(
        readBytes(oldControllerBytes({150, 7}), 150, [&](InStream& in) { v150.streamIn(in); }));
    EXPECT_EQ(v150.deviceSlots().size(), 1u);
    EXPECT_TRUE(v150.serialNumber(0).isEmpty());
}

TEST(ControllerStreamTest, Kind7OfVersion365HasNoSharedWords)
{
    Controller read;
    ASSERT_TRUE(
        readBytes(oldControllerBytes({365, 7}), 365, [&](InStream& in) { read.streamIn(in); }));
    EXPECT_EQ(read.sharedWordA(), 0);
    EXPECT_EQ(read.sharedWordB(), 0);
    EXPECT_FALSE(read.sharedFlagA());
    EXPECT_FALSE(read.sharedFlagB());
}

TEST(ControllerStreamTest, VideoKindMapsHandTheirAdjustmentsToTheUpgrade)
{
    struct Case
    {
        quint16 version;
        HardwareType kind;
        bool parked;
    };
    for (const Case& c : {Case{61, 4, false}, Case{62, 4, true}, Case{100, 5, true},
                          Case{171, 4, true}, Case{172, 5, false}}) {
        OldController stored{c.version, c.kind};
        stored.mapEntries = 2;
        auto legacy = std::make_shared<LegacyStreamedData>();
        Controller read;
        EXPECT_TRUE(readBytes(
            oldControllerBytes(stored), c.version, [&](InStream& in) { read.streamIn(in); }, legacy,
            12))
            << c.version;
        std::map<LegacyStreamedData::ArrayObjectKey, LegacyAdjustmentRecord> expected;
        if (c.parked)
            expected = {{{12, 0}, expectedLegacyAdjustment(0)},
                        {{12, 1}, expectedLegacyAdjustment(1)}};
        EXPECT_EQ(legacy->legacyAdjustments, expected) << c.version;
        EXPECT_EQ(read.videoPatchId(), 14u);
        // The current form keeps no adjustments in the controller.
        const auto copy = objectRoundTrip(read);
        EXPECT_EQ(copy->videoPatchId(), 14u);
    }
    // Without a collector the records are read and dropped.
    OldController alone{100, 4};
    alone.mapEntries = 3;
    Controller read;
    EXPECT_TRUE(
        readBytes(oldControllerBytes(alone), 100, [&](InStream& in) { read.streamIn(in); }));
}

TEST(ControllerStreamTest, TruncatedOrOversizedAdjustmentMapsAreRefused)
{
    OldController stored{100, 4};
    stored.mapEntries = 2;
    const QByteArray full = oldControllerBytes(stored);
    // The stream ends inside the second record.
    const int second = full.indexOf(Bytes().u8(1).tag(258).i32(0x8001).bytes());
    ASSERT_GT(second, 0);
    Controller read;
    EXPECT_EQ(errorOf([&] {
                  readBytes(full.left(second + 12), 100, [&](InStream& in) { read.streamIn(in); });
              }),
              "Error reading from file");
    // A count beyond the records stored reads on into what follows the map and is refused there.
    const int countOffset = full.indexOf(Bytes().tag(8).u32(2).u8(0).tag(258).bytes());
    ASSERT_GT(countOffset, 0);
    QByteArray huge = full;
    huge.replace(countOffset + 2, 4, Bytes().u32(0xFFFFFFF0u).bytes());
    auto legacy = std::make_shared<LegacyStreamedData>();
    EXPECT_EQ(errorOf([&] {
                  readBytes(
                      huge, 100, [&](InStream& in) { read.streamIn(in); }, legacy);
              }),
              "Tag mismatch when trying to read opening tag LegacyStreamedData");
    EXPECT_EQ(legacy->legacyAdjustments.size(), 2u);
}

TEST(ControllerStreamTest, ReadsWithoutACollector)
{
    for (HardwareType kind : {1, 3, 8}) {
        Controller read;
        EXPECT_TRUE(readBytes(oldControllerBytes({300, kind}), 300,
                              [&](InStream& in) { read.streamIn(in); }));
        EXPECT_EQ(read.kind(), kind);
    }
}

TEST(ControllerStreamTest, CurrentFormByteForByte)
{
    Controller c = controllerOfKind(7);
    c.setUserId(UserObjectId(1, QStringLiteral("GNL")));
    c.setSerialNumber(0, QStringLiteral("S1"));
    c.setVlanTag(0, 3);
    c.setDaliInterfaceId(2);
    c.addPassThroughBus(9);
    c.setKinetSync(true);
    Bytes expected;
    expected.u8(7).u32(512).tag(441).u32(1).text(QStringLiteral("GNL"));
    expected.block(8, 1).u32(0).tag(407).text(QStringLiteral("S1")).u16(3);
    expected.u32(0x182).u32(38400).u8(8).u8(1).u8(0).u32(0xFFFFFFFFu);
    for (int i = 0; i < 8; ++i)
        expected.u8(2).u8(0).u8(50);
    expected.u8(1).boolean(false).boolean(false).u32(0).u32(0).u32(2).u16(0).u16(0);
    expected.boolean(false).boolean(false);
    QByteArray bits(1000, 0);
    bits[1] = 0x02;
    expected.block(24, 8000).raw(bits);
    expected.boolean(false).boolean(false).boolean(false).boolean(true).u16(0);
    EXPECT_EQ(writeBytes([&](OutStream& out) { c.streamOut(out); }).toHex(),
              expected.bytes().toHex());
}

TEST(ControllerStreamTest, EveryKindRoundTripsWithEveryField)
{
    for (HardwareType kind : {0, 1, 2, 3, 4, 5, 7, 10, 11}) {
        SCOPED_TRACE(int(kind));
        const Controller c = busyController(kind);
        // Binary only: the text stream has no form for the pass-through bit vector.
        expectSameController(*objectRoundTrip(c), c);
        Controller assigned = c;
        assigned.id = 4;
        std::unique_ptr<Controller> copy(assigned.clone());
        EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
        expectSameController(*copy, c);
    }
}

TEST(ControllerStreamTest, OldKindsSaveAndReloadTheSame)
{
    for (HardwareType kind : {6, 8, 9}) {
        Controller read;
        ASSERT_TRUE(readBytes(oldControllerBytes({600, kind}), 600,
                              [&](InStream& in) { read.streamIn(in); }));
        const auto reloaded = objectRoundTrip(read);
        expectSameController(*reloaded, read);
        EXPECT_EQ(reloaded->legacyKindRecord().wordB, 4u);
        // The word stored before the number has no place in the current form.
        EXPECT_EQ(reloaded->legacyKindRecord().leadingWord, 0xFFFFFFFFu);
        auto legacy = std::make_shared<LegacyStreamedData>();
        const QByteArray current = writeBytes([&](OutStream& out) { read.streamOut(out); });
        Controller again;
        ASSERT_TRUE(readBytes(
            current, currentVersion, [&](InStream& in) { again.streamIn(in); }, legacy));
        EXPECT_EQ(legacy->controllerKindRecords.at(7).wordC, 7u);
    }
}

TEST(ControllerStreamTest, HostileAndShortStreamsAreRefused)
{
    const QByteArray full = oldControllerBytes({738, 7});
    Controller read;
    for (int cut : {0, 3, 10, 30, 60, 90, full.size() - 1}) {
        EXPECT_EQ(errorOf([&] {
                      readBytes(full.left(cut), 738, [&](InStream& in) { read.streamIn(in); });
                  }),
                  "Error reading from file")
            << cut;
    }
    Bytes hugeSlots;
    hugeSlots.u8(7).u32(512).tag(441).u32(1).text(QString()).block(8, 0xFFFFFFFFu);
    hugeSlots.u32(0).tag(407).text(QString()).u16(0);
    EXPECT_EQ(errorOf([&] {
                  readBytes(hugeSlots.bytes(), 738, [&](InStream& in) { read.streamIn(in); });
              }),
              "Error reading from file");
    Bytes hugeBuses;
    hugeBuses.u8(7).u32(512).tag(441).u32(1).text(QString()).block(8, 0);
    hugeBuses.u32(0).u32(0).u8(0).u8(0).u8(0).u32(0);
    for (int i = 0; i < 8; ++i)
        hugeBuses.u8(0).u8(0).u8(0);
    hugeBuses.u8(1).boolean(false).boolean(false).u32(0).u32(0).u32(0).u16(0).u16(0);
    hugeBuses.boolean(false).boolean(false).block(24, 0xFFFFFFF8u).u8(1);
    EXPECT_EQ(errorOf([&] {
                  readBytes(hugeBuses.bytes(), 738, [&](InStream& in) { read.streamIn(in); });
              }),
              "Error reading from file");
    Bytes oldBusMap;
    oldBusMap.u8(0).u32(512).tag(441).u32(1).text(QString()).block(8, 0);
    oldBusMap.u32(0).u32(0).u8(0).u8(0).u8(0).u32(0);
    for (int i = 0; i < 8; ++i)
        oldBusMap.u8(0).u8(0).u8(0);
    oldBusMap.block(8, 0xFFFFFFFFu).i32(1).tag(710).text(QString()).u8(0).u16(0).u16(0);
    EXPECT_EQ(errorOf([&] {
                  readBytes(oldBusMap.bytes(), 698, [&](InStream& in) { read.streamIn(in); });
              }),
              "Error reading from file");
    const QByteArray wrongTag = Bytes().u8(7).u32(512).tag(440).u32(1).text(QString()).bytes();
    EXPECT_EQ(errorOf([&] { readBytes(wrongTag, 738, [&](InStream& in) { read.streamIn(in); }); }),
              "Tag mismatch when trying to read opening tag UserObjectId");
    const QByteArray wrongSlotTag =
        Bytes().u8(7).u32(512).tag(441).u32(1).text(QString()).block(8, 1).u32(0).tag(406).bytes();
    EXPECT_EQ(
        errorOf([&] { readBytes(wrongSlotTag, 738, [&](InStream& in) { read.streamIn(in); }); }),
        "Tag mismatch when trying to read opening tag Controller");
}

TEST(ControllerStreamTest, DeviceSlotIsMadeByCode)
{
    const std::unique_ptr<DeviceSlot> slot(
        static_cast<DeviceSlot*>(Archive::Registry::create(407)));
    EXPECT_EQ(*slot, DeviceSlot());
    EXPECT_EQ(Archive::Registry::nameOf(407), QStringLiteral("Controller"));
}
