// Remote devices and their keys: the defaults of every device type, addressing by number or
// serial number, the serial number map, the type-specific accessors (and their neutral answers
// on other types), the network-order touch panel address; old-version reads of every type from
// byte streams built from the stored field lists, the current form byte for byte, round trips,
// clones and hostile input.
#include "model_stream_support.h"

#include "model/rd_key.h"
#include "model/remote_device.h"

#include "archive/registry.h"

#include <QSize>

#include <map>
#include <memory>
#include <vector>

using namespace ModelTest;

namespace {

// The common part of a stored device at an archive version: the key block, the name (from
// version 300), the controller id and the serial numbers (a map block from version 138, else one
// string for index 0).
QByteArray remoteDeviceCommonBytes(quint8 type, quint8 number, quint16 version, const QString& name,
                                   quint32 controllerId, const std::map<quint32, QString>& serials)
{
    Bytes b;
    b.tag(162).u8(type).u8(number);
    if (version >= 300)
        b.text(name);
    b.u32(controllerId);
    if (version >= 138) {
        b.block(8, quint32(serials.size()));
        for (const auto& entry : serials)
            b.u32(entry.first).text(entry.second);
    } else {
        b.text(serials.count(0) ? serials.at(0) : QString());
    }
    return b.bytes();
}

QByteArray remoteDeviceCurrentCommon(quint8 type, quint8 number = 3)
{
    return remoteDeviceCommonBytes(type, number, currentVersion, QStringLiteral("Unit"), 9,
                                   {{0, QStringLiteral("S0")}});
}

std::unique_ptr<RemoteDevice> readRemoteDevice(const QByteArray& bytes, quint16 version)
{
    auto device = std::make_unique<RemoteDevice>();
    EXPECT_TRUE(readBytes(bytes, version, [&](InStream& in) { device->streamIn(in); }))
        << "version " << version;
    return device;
}

QByteArray remoteDeviceBytes(const RemoteDevice& device)
{
    return writeBytes([&](OutStream& out) { device.streamOut(out); });
}

// The I/O unit record: mode, word, three bytes and eight channels.
QByteArray ioUnitHead()
{
    Bytes b;
    b.u8(4).u32(0x01020304).u8(5).u8(6).u8(7);
    for (quint8 i = 0; i < 8; ++i)
        b.u8(i % 3).u8(10 + i).u8(60 + i);
    return b.bytes();
}

} // namespace

TEST(RDKeyTest, DefaultsMeaningsAndStreamForm)
{
    const RDKey any;
    EXPECT_EQ(any.deviceType, 255);
    EXPECT_EQ(any.deviceNumber, 0);
    EXPECT_TRUE(any.isAnyDevice());
    EXPECT_TRUE(RDKey(100, 2).isControllerItself());
    EXPECT_TRUE(RDKey(253, 0).isIncomingDevice());
    EXPECT_FALSE(RDKey(101, 1).isAnyDevice());
    EXPECT_LT(RDKey(101, 9), RDKey(102, 0));
    EXPECT_LT(RDKey(101, 1), RDKey(101, 2));

    const std::unique_ptr<RDKey> made(static_cast<RDKey*>(Archive::Registry::create(162)));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(*made, RDKey(255, 0));

    const RDKey key(109, 7);
    EXPECT_EQ(writeBytes([&](OutStream& out) { Archive::writeValue(out, key); }),
              Bytes().tag(162).u8(109).u8(7).bytes());
    EXPECT_EQ(binaryRoundTrip(key), key);
}

TEST(RemoteDeviceTest, RegistryDefaults)
{
    const RemoteDevice device;
    EXPECT_EQ(device.typeCode(), 166);
    EXPECT_EQ(getArrayIdForType<RemoteDevice>(), 20u);
    EXPECT_EQ(device.key(), RDKey(255, 0));
    EXPECT_EQ(device.controllerId(), 0xFFFFFFFFu);
    EXPECT_TRUE(device.name().isEmpty());
    EXPECT_EQ(device.serialNumbers(), (std::map<std::uint32_t, QString>{{0, QString()}}));
    EXPECT_EQ(device.id, Archive::INVALID_OBJECT);
    // Nothing of a type record is written for type 255.
    EXPECT_EQ(remoteDeviceBytes(device), remoteDeviceCommonBytes(255, 0, currentVersion, QString(),
                                                                 0xFFFFFFFF, {{0, QString()}}));
}

TEST(RemoteDeviceTest, IoUnitDefaultsByType)
{
    const RemoteDevice::IoChannel input{2, 0, 50};
    const RemoteDevice::IoChannel output{1, 0, 0};
    struct Case
    {
        quint8 type;
        std::size_t inputs;
    };
    for (const Case& c : {Case{101, 8}, Case{102, 4}, Case{103, 0}}) {
        const RemoteDevice device(RDKey(c.type, 1));
        EXPECT_TRUE(device.isIoUnit());
        EXPECT_EQ(device.ioMode(), 1);
        EXPECT_EQ(device.ioWord(), 0x00960000u);
        EXPECT_EQ(device.ioByte1(), 8);
        EXPECT_EQ(device.ioByte2(), 1);
        EXPECT_EQ(device.ioByte3(), 0);
        for (std::size_t i = 0; i < RemoteDevice::ioChannelCount; ++i)
            EXPECT_EQ(device.ioChannel(i), i < c.inputs ? input : output) << int(c.type) << i;
        EXPECT_EQ(device.wordA(), 0);
        EXPECT_EQ(device.wordB(), 0);
        EXPECT_FALSE(device.ioFlag1());
        EXPECT_FALSE(device.ioFlag2());
        EXPECT_FALSE(device.ioFlag3());
        EXPECT_FALSE(device.ioFlag4());
        EXPECT_EQ(device.ioChannel(8), RemoteDevice::IoChannel());
    }
}

TEST(RemoteDeviceTest, OtherTypeDefaults)
{
    const RemoteDevice hju(RDKey(104, 1));
    EXPECT_EQ(hju.buttonCount(), 8u);
    EXPECT_EQ(hju.panelMode(), 0);
    EXPECT_EQ(hju.wordA(), 500);
    EXPECT_EQ(hju.wordB(), 200);
    EXPECT_EQ(hju.buttonEntry(7), (RemoteDevice::ButtonEntry{0, 255}));
    EXPECT_EQ(hju.buttonEntry(8), (RemoteDevice::ButtonEntry{0, 0}));
    const RemoteDevice hjv(RDKey(107, 1));
    EXPECT_EQ(hjv.buttonCount(), 16u);
    EXPECT_EQ(hjv.buttonEntry(15), (RemoteDevice::ButtonEntry{0, 255}));

    const RemoteDevice muvA(RDKey(105, 1));
    EXPECT_EQ(muvA.inputMode(), 1);
    EXPECT_EQ(muvA.audioBandCount(), 5);
    EXPECT_EQ(muvA.audioSetting2(), 255);
    EXPECT_EQ(muvA.audioSetting3(), 5);
    EXPECT_TRUE(muvA.audioFlag());
    EXPECT_EQ(muvA.inputBus(), 0);
    EXPECT_EQ(muvA.timecodeBus(), 0);

    const RemoteDevice muvD(RDKey(106, 1));
    EXPECT_EQ(muvD.daliInterfaceCount(), 1u);
    EXPECT_EQ(muvD.daliInterfaceId(0), 0xFFFFFFFFu);
    const RemoteDevice muvD4(RDKey(115, 1));
    EXPECT_EQ(muvD4.daliInterfaceCount(), 4u);
    for (std::uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(muvD4.daliInterfaceId(i), 0xFFFFFFFFu);

    const RemoteDevice fqw(RDKey(109, 1));
    EXPECT_EQ(fqw.portMode(), 0);
    EXPECT_EQ(fqw.sdiFormat(), 0);
    EXPECT_FALSE(fqw.getFqwHoldLastLookEnabled());

    const RemoteDevice gnv(RDKey(112, 0));
    EXPECT_EQ(gnv.stationId(), 0xFFFFFFFFu);

    const RemoteDevice wkq(RDKey(117, 0));
    EXPECT_FALSE(wkq.hasIpAddress());
    EXPECT_EQ(wkq.ipAddress(), 0xFFFFFFFFu);
    EXPECT_EQ(wkq.panelByte1(), 50);
    EXPECT_EQ(wkq.panelByte2(), 25);
    EXPECT_EQ(wkq.panelWord1(), 1u);
    EXPECT_EQ(wkq.panelWord2(), 3u);
    EXPECT_TRUE(wkq.panelFlag1());
    EXPECT_TRUE(wkq.panelFlag2());
    EXPECT_EQ(wkq.screenSize(), QSize(800, 480));
    EXPECT_EQ(RemoteDevice(RDKey(116, 0)).screenSize(), QSize(480, 272));
    EXPECT_EQ(RemoteDevice(RDKey(118, 0)).screenSize(), QSize(1024, 768));
    EXPECT_FALSE(RemoteDevice(RDKey(111, 0)).screenSize().isValid());
    EXPECT_FALSE(RemoteDevice(RDKey(101, 0)).screenSize().isValid());
}

TEST(RemoteDeviceTest, TypeQuestions)
{
    struct Case
    {
        quint8 type;
        bool io, button, muvA, dmxNode, gnv, wkq;
    };
    const Case cases[] = {
        {101, true, false, false, false, false, false},
        {103, true, false, false, false, false, false},
        {104, false, true, false, false, false, false},
        {105, false, false, true, false, false, false},
        {106, false, false, false, false, false, false},
        {107, false, true, false, false, false, false},
        {108, false, false, false, false, false, false},
        {109, false, false, false, true, false, false},
        {110, false, false, false, true, false, false},
        {111, false, false, false, false, true, false},
        {113, false, false, false, false, true, false},
        {114, false, false, false, true, false, false},
        {115, false, false, false, false, false, false},
        {116, false, false, false, false, false, true},
        {118, false, false, false, false, false, true},
        {255, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const RemoteDevice device(RDKey(c.type, 1));
        EXPECT_EQ(device.isIoUnit(), c.io) << int(c.type);
        EXPECT_EQ(device.isButtonPanel(), c.button) << int(c.type);
        EXPECT_EQ(device.isMuvA(), c.muvA) << int(c.type);
        EXPECT_EQ(device.isDmxNode(), c.dmxNode) << int(c.type);
        EXPECT_EQ(device.isGnvScreen(), c.gnv) << int(c.type);
        EXPECT_EQ(device.isWkqPanel(), c.wkq) << int(c.type);
        EXPECT_EQ(device.isTouchDevice(), c.gnv || c.wkq) << int(c.type);
    }
}

TEST(RemoteDeviceTest, AddressingByNumberOrSerialNumber)
{
    for (int type = 100; type <= 120; ++type) {
        const bool touch = (type >= 111 && type <= 113) || (type >= 116 && type <= 118);
        const int expected = touch ? 0 : (type == 114 || type == 115) ? 4 : 15;
        EXPECT_EQ(RemoteDevice::maxDeviceNumberForType(std::uint8_t(type)), expected) << type;
    }
    struct Case
    {
        quint8 type;
        quint8 number;
        bool bySerial;
    };
    const Case cases[] = {{115, 5, true},   {115, 4, false}, {114, 5, true},
                          {101, 15, false}, {101, 16, true}, {109, 0, false},
                          {111, 0, true},   {116, 0, true},  {118, 3, true}};
    for (const Case& c : cases) {
        RemoteDevice device(RDKey(c.type, 0));
        device.setDeviceNumber(c.number);
        EXPECT_EQ(device.deviceNumber(), c.number);
        EXPECT_EQ(device.usesSerialNumberAddressing(), c.bySerial)
            << int(c.type) << " " << int(c.number);
    }
}

TEST(RemoteDeviceTest, SerialNumbersAndName)
{
    RemoteDevice device(RDKey(101, 2));
    device.setSerialNumber(QStringLiteral("A1"), 0);
    device.setSerialNumber(QStringLiteral("B2"), 2);
    EXPECT_EQ(device.serialNumber(0), QStringLiteral("A1"));
    EXPECT_EQ(device.serialNumber(2), QStringLiteral("B2"));
    EXPECT_TRUE(device.serialNumber(5).isEmpty());
    device.clearSerialNumber(2);
    EXPECT_EQ(device.serialNumbers(), (std::map<std::uint32_t, QString>{{0, "A1"}}));
    device.clearSerialNumber(0);
    EXPECT_EQ(device.serialNumbers(), (std::map<std::uint32_t, QString>{{0, QString()}}));
    device.setSerialNumber(QStringLiteral("C3"), 3);
    device.resetSerialNumbers();
    EXPECT_EQ(device.serialNumbers(), (std::map<std::uint32_t, QString>{{0, QString()}}));

    device.setName(QStringLiteral("Lobby\npanel\n"));
    EXPECT_EQ(device.name(), QStringLiteral("Lobby panel "));
}

TEST(RemoteDeviceTest, TouchPanelTypeChangesOnlyBetweenTouchPanels)
{
    RemoteDevice wkq(RDKey(116, 0));
    wkq.setIpAddress(0x0A000001);
    wkq.setTouchPanelType(118);
    EXPECT_EQ(wkq.deviceType(), 118);
    EXPECT_EQ(wkq.ipAddress(), 0x0A000001u);
    wkq.setTouchPanelType(111);
    EXPECT_EQ(wkq.deviceType(), 118);
    RemoteDevice gnv(RDKey(111, 0));
    gnv.setTouchPanelType(117);
    EXPECT_EQ(gnv.deviceType(), 111);
}

TEST(RemoteDeviceTest, InputsOfTheIoUnits)
{
    const RemoteDevice muv80(RDKey(101, 1));
    EXPECT_TRUE(muv80.hasInput(7));
    EXPECT_FALSE(muv80.hasInput(8));
    const RemoteDevice muv44(RDKey(102, 1));
    EXPECT_TRUE(muv44.hasInput(3));
    EXPECT_FALSE(muv44.hasInput(4));
    for (quint8 type : {103, 108, 104, 255})
        EXPECT_FALSE(RemoteDevice(RDKey(type, 1)).hasInput(0)) << int(type);
}

TEST(RemoteDeviceTest, TypeSpecificAccessorsAnswerNeutralValuesOnOtherTypes)
{
    // Every setter on a device without the field changes nothing, and every getter answers the
    // neutral value.
    for (quint8 type : {108, 255, 106, 111, 116, 101, 104, 105, 109}) {
        RemoteDevice device(RDKey(type, 1));
        const QByteArray before = remoteDeviceBytes(device);
        if (!device.isIoUnit()) {
            device.setIoMode(9);
            device.setIoWord(9);
            device.setIoByte1(9);
            device.setIoByte2(9);
            device.setIoByte3(9);
            device.setIoChannel(0, {9, 9, 9});
            device.setIoFlag2(true);
            device.setIoFlag3(true);
            device.setIoFlag4(true);
            EXPECT_EQ(device.ioMode(), 0);
            EXPECT_EQ(device.ioWord(), 0u);
            EXPECT_EQ(device.ioByte1(), 0);
            EXPECT_EQ(device.ioChannel(0), RemoteDevice::IoChannel());
            EXPECT_FALSE(device.ioFlag2() || device.ioFlag3() || device.ioFlag4());
        }
        if (type != 101 && type != 102) {
            device.setIoFlag1(true);
            EXPECT_FALSE(device.ioFlag1());
        }
        if (!device.isButtonPanel() && type != 101) {
            device.setWordA(9);
            device.setWordB(9);
            EXPECT_EQ(device.wordA(), 0);
            EXPECT_EQ(device.wordB(), 0);
        }
        if (!device.isButtonPanel()) {
            device.setPanelMode(9);
            device.setButtonEntry(0, {9, 9});
            EXPECT_EQ(device.panelMode(), 0);
            EXPECT_EQ(device.buttonEntry(0), (RemoteDevice::ButtonEntry{0, 0}));
        }
        if (!device.isMuvA()) {
            device.setInputMode(2);
            device.setAudioBandCount(9);
            device.setAudioSetting2(9);
            device.setAudioSetting3(9);
            device.setAudioFlag(true);
            device.setInputBus(201);
            device.setTimecodeBus(101);
            EXPECT_EQ(device.inputMode(), 0);
            EXPECT_EQ(device.audioBandCount(), 0);
            EXPECT_EQ(device.audioSetting2(), 0);
            EXPECT_EQ(device.audioSetting3(), 0);
            EXPECT_FALSE(device.audioFlag());
            EXPECT_EQ(device.inputBus(), 0);
            EXPECT_EQ(device.timecodeBus(), 0);
        }
        if (type != 106) {
            device.setDaliInterfaceId(0, 4);
            EXPECT_EQ(device.daliInterfaceId(0), 0xFFFFFFFFu);
            EXPECT_FALSE(device.usesDaliInterface(4));
        }
        if (!device.isDmxNode()) {
            device.setPortMode(1);
            device.setSdiFormat(11);
            device.setFqwHoldLastLookEnabled(true);
            EXPECT_EQ(device.portMode(), 0);
            EXPECT_EQ(device.sdiFormat(), 0);
            EXPECT_FALSE(device.getFqwHoldLastLookEnabled());
        }
        if (!device.isGnvScreen()) {
            device.setStationId(4);
            EXPECT_EQ(device.stationId(), 0xFFFFFFFFu);
        }
        if (!device.isWkqPanel()) {
            device.setIpAddress(0x01020304);
            device.setPanelByte1(9);
            device.setPanelByte2(9);
            device.setPanelWord1(9);
            device.setPanelWord2(9);
            device.setPanelFlag1(true);
            device.setPanelFlag2(true);
            EXPECT_EQ(device.ipAddress(), 0xFFFFFFFFu);
            EXPECT_FALSE(device.hasIpAddress());
            EXPECT_EQ(device.panelByte1(), 0);
            EXPECT_EQ(device.panelByte2(), 0);
            EXPECT_EQ(device.panelWord1(), 0u);
            EXPECT_EQ(device.panelWord2(), 0u);
            EXPECT_FALSE(device.panelFlag1() || device.panelFlag2());
        }
        EXPECT_EQ(remoteDeviceBytes(device), before) << int(type);
    }
}

TEST(RemoteDeviceTest, DaliInterfaceSlots)
{
    RemoteDevice muvD(RDKey(106, 1));
    muvD.setDaliInterfaceId(0, 12);
    muvD.setDaliInterfaceId(1, 13);
    EXPECT_EQ(muvD.daliInterfaceId(0), 12u);
    EXPECT_EQ(muvD.daliInterfaceId(1), 0xFFFFFFFFu);
    EXPECT_TRUE(muvD.usesDaliInterface(12));
    EXPECT_FALSE(muvD.usesDaliInterface(13));
    EXPECT_FALSE(muvD.usesDaliInterface(0xFFFFFFFF));

    RemoteDevice muvD4(RDKey(115, 1));
    muvD4.setDaliInterfaceId(3, 7);
    muvD4.setDaliInterfaceId(4, 8);
    EXPECT_EQ(muvD4.daliInterfaceId(3), 7u);
    EXPECT_EQ(muvD4.daliInterfaceId(4), 0xFFFFFFFFu);
    EXPECT_TRUE(muvD4.usesDaliInterface(7));
    EXPECT_FALSE(muvD4.usesDaliInterface(8));
}

TEST(RemoteDeviceTest, TouchPanelAddressIsStoredInNetworkOrder)
{
    RemoteDevice wkq(RDKey(116, 0));
    const quint32 address = (192u << 24) | (168u << 16) | (1u << 8) | 10u; // 192.168.1.10
    wkq.setIpAddress(address);
    EXPECT_TRUE(wkq.hasIpAddress());
    EXPECT_EQ(wkq.ipAddress(), address);
    EXPECT_EQ(wkq.ipAddress() >> 24, 192u);
    // The stored value's least significant byte is the first octet.
    const QByteArray expected =
        remoteDeviceCommonBytes(116, 0, currentVersion, QString(), 0xFFFFFFFF, {{0, QString()}}) +
        Bytes().u32(0x0A01A8C0).u8(50).u8(25).u32(1).u32(3).u8(1).u8(1).bytes();
    EXPECT_EQ(remoteDeviceBytes(wkq).toHex(), expected.toHex());
    EXPECT_EQ(readRemoteDevice(expected, currentVersion)->ipAddress(), address);
}

TEST(RemoteDeviceTest, SdiFormatTexts)
{
    RemoteDevice fqw(RDKey(110, 1));
    struct Case
    {
        quint8 format;
        const char* text;
    };
    for (const Case& c : {Case{11, "UltraDMX"}, Case{0, "SDI"}, Case{10, "SDI"}, Case{12, "SDI"},
                          Case{255, "SDI"}}) {
        fqw.setSdiFormat(c.format);
        EXPECT_EQ(fqw.sdiFormatText(), QString::fromLatin1(c.text)) << int(c.format);
    }
}

TEST(RemoteDeviceTest, CommonFieldsByVersion)
{
    // Version 137 holds one serial number string; 138 the map, which here lacks index 0.
    const QByteArray v137 = remoteDeviceCommonBytes(108, 2, 137, QString(), 4, {{0, "SN-7"}});
    const auto old = readRemoteDevice(v137, 137);
    EXPECT_EQ(old->key(), RDKey(108, 2));
    EXPECT_EQ(old->controllerId(), 4u);
    EXPECT_EQ(old->serialNumbers(), (std::map<std::uint32_t, QString>{{0, "SN-7"}}));
    EXPECT_TRUE(old->name().isEmpty());

    const QByteArray v138 = remoteDeviceCommonBytes(108, 2, 138, QString(), 4, {{3, "SN-3"}});
    EXPECT_EQ(readRemoteDevice(v138, 138)->serialNumbers(),
              (std::map<std::uint32_t, QString>{{0, ""}, {3, "SN-3"}}));

    // Version 299 has no name; 300 has.
    const QByteArray v299 = remoteDeviceCommonBytes(108, 2, 299, QString(), 4, {{0, "X"}});
    EXPECT_TRUE(readRemoteDevice(v299, 299)->name().isEmpty());
    const QByteArray v300 =
        remoteDeviceCommonBytes(108, 2, 300, QStringLiteral("Door"), 4, {{0, "X"}});
    const auto named = readRemoteDevice(v300, 300);
    EXPECT_EQ(named->name(), QStringLiteral("Door"));
    EXPECT_EQ(remoteDeviceBytes(*named), v300);
}

TEST(RemoteDeviceTest, IoUnitsByVersion)
{
    // (version, type): which of the gated fields the stream holds, and what the reader keeps
    // for the missing ones.
    struct Case
    {
        quint16 version;
        quint8 type;
    };
    const Case cases[] = {{92, 101},  {93, 101},  {103, 101}, {104, 102}, {125, 101}, {126, 101},
                          {738, 101}, {738, 102}, {92, 103},  {125, 103}, {126, 103}, {738, 103}};
    for (const Case& c : cases) {
        const bool words = c.type != 103;
        Bytes record;
        if (words && c.version >= 104)
            record.u16(0x1111).u16(0x2222);
        if (words && c.version >= 93)
            record.boolean(false);
        record.boolean(true);
        if (c.version >= 126)
            record.boolean(false).boolean(false);
        const QByteArray bytes =
            remoteDeviceCommonBytes(c.type, 1, c.version, QStringLiteral("IO"), 2, {{0, "S"}}) +
            ioUnitHead() + record.bytes();
        const auto device = readRemoteDevice(bytes, c.version);
        const std::string label = std::to_string(c.version) + "/" + std::to_string(c.type);
        EXPECT_EQ(device->ioMode(), 4) << label;
        EXPECT_EQ(device->ioWord(), 0x01020304u) << label;
        EXPECT_EQ(device->ioByte1(), 5) << label;
        EXPECT_EQ(device->ioByte2(), 6) << label;
        EXPECT_EQ(device->ioByte3(), 7) << label;
        EXPECT_EQ(device->ioChannel(7), (RemoteDevice::IoChannel{1, 17, 67})) << label;
        EXPECT_EQ(device->wordA(), words && c.version >= 104 ? 0x1111 : 0) << label;
        EXPECT_EQ(device->wordB(), words && c.version >= 104 ? 0x2222 : 0) << label;
        EXPECT_EQ(device->ioFlag1(), words && c.version < 93) << label;
        EXPECT_TRUE(device->ioFlag2()) << label;
        EXPECT_EQ(device->ioFlag3(), c.version < 126) << label;
        EXPECT_EQ(device->ioFlag4(), c.version < 126) << label;

        // Written back in the current form.
        Bytes current;
        if (words)
            current.u16(device->wordA()).u16(device->wordB()).boolean(device->ioFlag1());
        current.boolean(true).boolean(device->ioFlag3()).boolean(device->ioFlag4());
        EXPECT_EQ(remoteDeviceBytes(*device).toHex(),
                  (remoteDeviceCommonBytes(c.type, 1, currentVersion,
                                           c.version >= 300 ? QStringLiteral("IO") : QString(), 2,
                                           {{0, "S"}}) +
                   ioUnitHead() + current.bytes())
                      .toHex())
            << label;
    }
}

TEST(RemoteDeviceTest, ButtonPanelsStoreTheirButtons)
{
    for (quint8 type : {104, 107}) {
        const int buttons = type == 104 ? 8 : 16;
        Bytes record;
        record.u8(3).u16(400).u16(100);
        for (int i = 0; i < buttons; ++i)
            record.u8(quint8(i)).u8(quint8(200 + i));
        const QByteArray bytes = remoteDeviceCurrentCommon(type) + record.bytes();
        const auto device = readRemoteDevice(bytes, currentVersion);
        EXPECT_EQ(device->panelMode(), 3);
        EXPECT_EQ(device->wordA(), 400);
        EXPECT_EQ(device->wordB(), 100);
        EXPECT_EQ(device->buttonEntry(quint32(buttons - 1)),
                  (RemoteDevice::ButtonEntry{quint8(buttons - 1), quint8(199 + buttons)}));
        EXPECT_EQ(remoteDeviceBytes(*device), bytes) << int(type);
        // One entry short is refused.
        RemoteDevice shorter;
        EXPECT_EQ(errorOf([&] {
                      readBytes(bytes.left(bytes.size() - 2), currentVersion,
                                [&](InStream& in) { shorter.streamIn(in); });
                  }),
                  "Error reading from file");
    }
}

TEST(RemoteDeviceTest, MuvAPersistsWhatItsInputModeUses)
{
    struct Case
    {
        quint8 mode;
        QByteArray record;
        quint8 bands, bus, setting2, setting3;
        bool flag;
    };
    const Case cases[] = {
        {1, Bytes().u8(1).u8(201).u8(7).u8(254).u8(6).u8(1).u8(104).bytes(), 7, 201, 254, 6, true},
        {2, Bytes().u8(2).u8(3).u8(105).u8(106).bytes(), 3, 105, 0, 0, false},
        {3, Bytes().u8(3).u8(107).bytes(), 0, 0, 0, 0, false},
        {0, Bytes().u8(0).u8(0).bytes(), 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = remoteDeviceCurrentCommon(105) + c.record;
        const auto device = readRemoteDevice(bytes, currentVersion);
        EXPECT_EQ(device->inputMode(), c.mode);
        EXPECT_EQ(device->audioBandCount(), c.bands) << int(c.mode);
        EXPECT_EQ(device->inputBus(), c.bus) << int(c.mode);
        EXPECT_EQ(device->audioSetting2(), c.setting2) << int(c.mode);
        EXPECT_EQ(device->audioSetting3(), c.setting3) << int(c.mode);
        EXPECT_EQ(device->audioFlag(), c.flag) << int(c.mode);
        EXPECT_EQ(remoteDeviceBytes(*device), bytes) << int(c.mode);
    }
    // Mode 3 writes only the mode and the timecode bus, whatever the other fields hold.
    RemoteDevice muvA(RDKey(105, 1));
    muvA.setInputMode(3);
    muvA.setTimecodeBus(110);
    muvA.setInputBus(202);
    EXPECT_EQ(remoteDeviceBytes(muvA).right(2), Bytes().u8(3).u8(110).bytes());
}

TEST(RemoteDeviceTest, DaliUnitsStoreTheirInterfaceIds)
{
    const QByteArray muvD = remoteDeviceCurrentCommon(106) + Bytes().u32(21).bytes();
    const auto one = readRemoteDevice(muvD, currentVersion);
    EXPECT_EQ(one->daliInterfaceId(0), 21u);
    EXPECT_EQ(remoteDeviceBytes(*one), muvD);

    const QByteArray muvD4 =
        remoteDeviceCurrentCommon(115) + Bytes().u32(1).u32(0xFFFFFFFF).u32(3).u32(4).bytes();
    const auto four = readRemoteDevice(muvD4, currentVersion);
    EXPECT_EQ(four->daliInterfaceId(0), 1u);
    EXPECT_EQ(four->daliInterfaceId(1), 0xFFFFFFFFu);
    EXPECT_EQ(four->daliInterfaceId(3), 4u);
    EXPECT_EQ(remoteDeviceBytes(*four), muvD4);

    // The extension unit has no record at all.
    const QByteArray ygn = remoteDeviceCurrentCommon(108);
    EXPECT_EQ(remoteDeviceBytes(*readRemoteDevice(ygn, currentVersion)), ygn);
}

TEST(RemoteDeviceTest, DmxNodesByVersion)
{
    struct Case
    {
        quint16 version;
        quint8 type;
    };
    for (const Case& c :
         {Case{268, 109}, Case{269, 110}, Case{393, 114}, Case{394, 109}, Case{738, 110}}) {
        Bytes record;
        if (c.version >= 269)
            record.u8(1).u8(11);
        if (c.version >= 394)
            record.u8(1);
        const QByteArray bytes = remoteDeviceCommonBytes(c.type, 2, c.version, QStringLiteral("N"),
                                                         1, {{0, QString()}}) +
                                 record.bytes();
        const auto device = readRemoteDevice(bytes, c.version);
        EXPECT_EQ(device->portMode(), c.version >= 269 ? 1 : 0) << c.version;
        EXPECT_EQ(device->sdiFormat(), c.version >= 269 ? 11 : 0) << c.version;
        EXPECT_EQ(device->getFqwHoldLastLookEnabled(), c.version >= 394) << c.version;
        const QString name = c.version >= 300 ? QStringLiteral("N") : QString();
        const QByteArray current =
            remoteDeviceCommonBytes(c.type, 2, currentVersion, name, 1, {{0, QString()}}) +
            Bytes()
                .u8(device->portMode())
                .u8(device->sdiFormat())
                .u8(device->getFqwHoldLastLookEnabled() ? 1 : 0)
                .bytes();
        EXPECT_EQ(remoteDeviceBytes(*device), current) << c.version;
    }
}

TEST(RemoteDeviceTest, TouchScreensStoreTheirStation)
{
    for (quint8 type : {111, 112, 113}) {
        const QByteArray bytes = remoteDeviceCurrentCommon(type, 0) + Bytes().u32(6).bytes();
        const auto device = readRemoteDevice(bytes, currentVersion);
        EXPECT_EQ(device->stationId(), 6u);
        EXPECT_EQ(remoteDeviceBytes(*device), bytes);
    }
}

TEST(RemoteDeviceTest, CarriedBytesKeepTheirValue)
{
    // Flags stored as bytes are written back as read, even when not 0 or 1.
    const QByteArray wkq = remoteDeviceCurrentCommon(118, 0) +
                           Bytes().u32(0x0100007F).u8(1).u8(2).u32(3).u32(4).u8(2).u8(0).bytes();
    const auto panel = readRemoteDevice(wkq, currentVersion);
    EXPECT_EQ(panel->ipAddress(), 0x7F000001u);
    EXPECT_TRUE(panel->panelFlag1());
    EXPECT_FALSE(panel->panelFlag2());
    EXPECT_EQ(remoteDeviceBytes(*panel), wkq);

    const QByteArray muvA = remoteDeviceCurrentCommon(105) +
                            Bytes().u8(1).u8(0).u8(5).u8(255).u8(5).u8(7).u8(0).bytes();
    EXPECT_EQ(remoteDeviceBytes(*readRemoteDevice(muvA, currentVersion)), muvA);
}

TEST(RemoteDeviceTest, EveryTypeRoundTripsAndClones)
{
    for (int type = 100; type <= 119; ++type) {
        RemoteDevice device(RDKey(std::uint8_t(type), 3));
        device.setName(QStringLiteral("Device %1").arg(type));
        device.setControllerId(5);
        device.setSerialNumber(QStringLiteral("S-%1").arg(type), 0);
        device.setSerialNumber(QStringLiteral("T-%1").arg(type), 2);
        device.setIoMode(2);
        device.setIoWord(0xABCDEF01);
        device.setIoByte1(11);
        device.setIoByte2(12);
        device.setIoByte3(13);
        device.setIoChannel(1, {0, 21, 22});
        device.setIoFlag1(true);
        device.setIoFlag2(true);
        device.setIoFlag4(true);
        device.setWordA(31);
        device.setWordB(32);
        device.setPanelMode(4);
        device.setButtonEntry(1, {41, 42});
        device.setInputMode(1);
        device.setAudioBandCount(8);
        device.setAudioSetting2(51);
        device.setAudioSetting3(52);
        device.setAudioFlag(false);
        device.setInputBus(202);
        device.setTimecodeBus(103);
        device.setDaliInterfaceId(0, 61);
        device.setDaliInterfaceId(3, 64);
        device.setPortMode(1);
        device.setSdiFormat(11);
        device.setFqwHoldLastLookEnabled(true);
        device.setStationId(71);
        device.setIpAddress(0xC0A80001);
        device.setPanelByte1(81);
        device.setPanelByte2(82);
        device.setPanelWord1(83);
        device.setPanelWord2(84);
        device.setPanelFlag1(false);
        device.id = 9;
        const QByteArray bytes = remoteDeviceBytes(device);
        for (const auto& copy : {objectRoundTrip(device), textRoundTrip(device),
                                 std::unique_ptr<RemoteDevice>(device.clone())}) {
            EXPECT_EQ(remoteDeviceBytes(*copy).toHex(), bytes.toHex()) << type;
            EXPECT_EQ(copy->key(), device.key());
            EXPECT_EQ(copy->ioChannel(1), device.ioChannel(1)) << type;
            EXPECT_EQ(copy->ipAddress(), device.ipAddress()) << type;
            EXPECT_EQ(copy->stationId(), device.stationId()) << type;
            EXPECT_EQ(copy->daliInterfaceId(3), device.daliInterfaceId(3)) << type;
        }
        EXPECT_EQ(std::unique_ptr<RemoteDevice>(device.clone())->id, Archive::INVALID_OBJECT);
    }
}

TEST(RemoteDeviceTest, HostileSerialNumberCountIsRefused)
{
    const QByteArray bytes = Bytes()
                                 .tag(162)
                                 .u8(101)
                                 .u8(1)
                                 .text(QString())
                                 .u32(0)
                                 .block(8, 0xFFFFFFFF)
                                 .u32(0)
                                 .text(QStringLiteral("A"))
                                 .bytes();
    RemoteDevice device;
    EXPECT_EQ(errorOf([&] {
                  readBytes(bytes, currentVersion, [&](InStream& in) { device.streamIn(in); });
              }),
              "Error reading from file");
}
