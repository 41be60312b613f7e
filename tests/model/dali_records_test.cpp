#include "model_stream_support.h"

#include "model/dali_device_instances.h"
#include "model/dali_el.h"
#include "model/dali_group.h"

#include "archive/registry.h"

using namespace ModelTest;

namespace {

DaliEl readDaliEl(const QByteArray& bytes, quint16 version)
{
    DaliEl el;
    EXPECT_TRUE(readBytes(bytes, version, [&](InStream& in) { el.read(in); })) << version;
    return el;
}

DaliInstanceInfo typedInstance(std::uint8_t type)
{
    DaliInstanceInfo info;
    info.instanceType = type;
    return info;
}

} // namespace

TEST(DaliGroupTest, MembersAsEightBytes)
{
    DaliGroup group;
    group.setName(QStringLiteral("Hall\nway"));
    EXPECT_EQ(group.name(), QStringLiteral("Hall way"));
    group.setMember(0, true);
    group.setMember(63, true);
    group.setMember(64, true);
    EXPECT_TRUE(group.hasMember(63));
    EXPECT_FALSE(group.hasMember(64));
    const QByteArray bytes = writeBytes([&](OutStream& out) { group.write(out); });
    EXPECT_EQ(bytes, Bytes().text(QStringLiteral("Hall way")).tag(19).bytes() +
                         QByteArray::fromHex("0100000000000080"));
    EXPECT_EQ(binaryRoundTrip(group), group);
}

TEST(DaliElTest, DefaultsAndValues)
{
    DaliEl el;
    EXPECT_EQ(el.value(DaliEl::ColourTemperature), 128);
    for (std::uint8_t key : {1, 2, 3})
        EXPECT_EQ(el.value(key), 255);
    EXPECT_EQ(el.value(DaliEl::Level), 0);
    EXPECT_EQ(el.value(9), 0);
    EXPECT_EQ(el.fadeTimeCode(), 255);
    EXPECT_EQ(el.valueFor(0, true), 254);
    EXPECT_EQ(el.valueFor(1, false), 254);
    el.set(0, 10);
    EXPECT_EQ(el.valueFor(0, true), 245);
    EXPECT_TRUE(el.isLevelOnly());
    DaliEl colour;
    colour.set(2, 7);
    el.merge(colour);
    EXPECT_FALSE(el.isLevelOnly());
    EXPECT_EQ(el.value(2), 7);
    EXPECT_TRUE(el.has(2));
}

TEST(DaliElTest, CurrentFormRoundTrips)
{
    DaliEl el;
    el.set(0, 200);
    el.set(5, 9);
    el.setFadeTimeCode(4);
    el.setHasExtraComponents(true);
    const QByteArray bytes = writeBytes([&](OutStream& out) { el.write(out); });
    EXPECT_EQ(bytes, Bytes().block(8, 2).u8(0).u8(200).u8(5).u8(9).u8(4).boolean(true).bytes());
    EXPECT_EQ(readDaliEl(bytes, currentVersion), el);
}

TEST(DaliElTest, OlderForms)
{
    const DaliEl v119 = readDaliEl(Bytes().u8(77).u8(3).bytes(), 119);
    EXPECT_EQ(v119.components(), (DaliEl::Components{{0, 77}}));
    EXPECT_EQ(v119.fadeTimeCode(), 3);
    const DaliEl colours = readDaliEl(Bytes().u8(1).u8(10).u8(20).u8(30).u8(255).bytes(), 150);
    EXPECT_EQ(colours.components(), (DaliEl::Components{{1, 10}, {2, 20}, {3, 30}}));
    EXPECT_EQ(colours.value(DaliEl::Level), 0);
    EXPECT_EQ(colours.value(DaliEl::ColourTemperature), 128);
    const DaliEl warm = readDaliEl(Bytes().u8(2).u8(50).u8(60).u8(255).bytes(), 172);
    EXPECT_EQ(warm.components(), (DaliEl::Components{{0, 50}, {4, 60}}));
    EXPECT_TRUE(readDaliEl(Bytes().u8(9).u8(255).bytes(), 120).components().empty());
    const DaliEl flagged =
        readDaliEl(Bytes().block(8, 1).u8(5).tag(408).u8(33).boolean(true).u8(1).bytes(), 194);
    EXPECT_EQ(flagged.components(), (DaliEl::Components{{5, 33}}));
    EXPECT_TRUE(flagged.hasExtraComponents());
    const DaliEl stored =
        readDaliEl(Bytes().block(8, 1).u8(5).u8(33).u8(1).boolean(false).bytes(), 195);
    EXPECT_FALSE(stored.hasExtraComponents());
    const DaliEl v173 = readDaliEl(Bytes().block(8, 1).u8(6).u8(1).u8(1).bytes(), 173);
    EXPECT_TRUE(v173.hasExtraComponents());
}

TEST(DaliDeviceInstancesTest, Description)
{
    DaliDeviceInstances device;
    EXPECT_EQ(device.description(), QStringLiteral("Unknown"));
    device.setFlags(1);
    EXPECT_EQ(device.description(), QStringLiteral("Application Controller"));
    device.setInstanceType(0, 4);
    device.setInstanceType(1, 1);
    device.setInstanceType(2, 4);
    device.setInstanceType(3, 255);
    // "Light Sensor" (4) and "Push Button" (1), sorted by name.
    EXPECT_EQ(device.description(),
              QStringLiteral("Application Controller + Light Sensor + Push Button"));
    device.setFlags(0);
    EXPECT_EQ(device.description(), QStringLiteral("Light Sensor + Push Button"));
    device.reset(2);
    EXPECT_EQ(device.instanceCount(), 2);
    EXPECT_TRUE(device.instances().empty());
    EXPECT_EQ(device.description(), QStringLiteral("Unknown"));
}

TEST(DaliDeviceInstancesTest, InstanceSettersTakeTheNumberInTheHighByte)
{
    DaliDeviceInstances device;
    device.setInstanceEnabled(0x0300, false);
    device.setInstancePrimaryGroup(0x0380, 0x0780);
    device.setInstanceEventScheme(0x0300, 2);
    device.setInstanceEventPriority(0x0300, 5);
    device.setInstanceEventFilter(0x0300, 0x0103, 0x12345678);
    const DaliInstanceInfo info = device.instance(3);
    EXPECT_FALSE(info.instanceEnabled);
    EXPECT_EQ(info.primaryGroup, 7);
    EXPECT_EQ(info.eventScheme, 2);
    EXPECT_EQ(info.eventPriority, 5);
    EXPECT_EQ(info.eventFilter, 0x345678u);
    EXPECT_EQ(info.loadedInstanceType, 3);
    EXPECT_EQ(info.instanceType, 255);
    const DaliInstanceInfo missing = device.instance(9);
    EXPECT_TRUE(missing.instanceEnabled);
    EXPECT_EQ(missing.eventPriority, 4);
    EXPECT_EQ(missing.primaryGroup, 255);
}

TEST(DaliDeviceInstancesTest, StreamFormAndVersions)
{
    DaliDeviceInstances device;
    device.reset(2);
    device.setInstanceType(1, 3);
    device.setFlags(1);
    const QByteArray bytes = writeBytes([&](OutStream& out) { device.write(out); });
    const QByteArray instances = Bytes()
                                     .u8(2)
                                     .block(8, 1)
                                     .u8(1)
                                     .tag(672)
                                     .u8(3)
                                     .boolean(true)
                                     .u8(255)
                                     .i32(0)
                                     .u8(4)
                                     .u32(0)
                                     .bytes();
    EXPECT_EQ(bytes, instances + Bytes().u8(1).bytes());
    DaliDeviceInstances copy;
    EXPECT_TRUE(readBytes(bytes, currentVersion, [&](InStream& in) { copy.read(in); }));
    EXPECT_EQ(copy, device);
    EXPECT_EQ(copy.instance(1).loadedInstanceType, 3);
    DaliDeviceInstances old;
    old.setFlags(1);
    EXPECT_TRUE(readBytes(instances, 688, [&](InStream& in) { old.read(in); }));
    EXPECT_EQ(old.flags(), 0);
    EXPECT_EQ(old.description(), QStringLiteral("Occupancy Sensor"));
    // The stored filter keeps its low 24 bits.
    DaliInstanceInfo filtered;
    EXPECT_TRUE(readBytes(Bytes().u8(1).boolean(true).u8(0).i32(0).u8(4).u32(0xFF123456).bytes(),
                          currentVersion, [&](InStream& in) { filtered.read(in); }));
    EXPECT_EQ(filtered.eventFilter, 0x123456u);
    EXPECT_NE(typedInstance(1), typedInstance(2));
}

TEST(DaliDeviceInstancesTest, RegisteredValueRecords)
{
    for (int code : {132, 275, 671, 672})
        EXPECT_TRUE(Archive::Registry::isRegistered(code)) << code;
    std::unique_ptr<DaliEl> el(static_cast<DaliEl*>(Archive::Registry::create(275)));
    ASSERT_TRUE(el);
    EXPECT_EQ(el->fadeTimeCode(), 255);
}
