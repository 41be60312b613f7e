#include "model_stream_support.h"
#include "support/trigger_samples.h"

#include "model/io_m_meta_types.h"
#include "model/trigger.h"

#include "protocols/dali_macro.h"

#include "archive/registry.h"

using namespace ModelTest;
using TriggerSamples::sampleTrigger;

namespace {

// The trigger's own fields as a version stores them: the number and name tagged from 300,
// flag B from 150.
QByteArray triggerHead(quint16 version, bool flagB = true)
{
    Bytes bytes;
    if (version >= 300)
        bytes.tag(441).u32(4).text(QStringLiteral("Door")).text(QStringLiteral("note"));
    else
        bytes.text(QStringLiteral("Door")).text(QStringLiteral("note")).u32(4);
    bytes.u8(9).boolean(false).boolean(true);
    if (version >= 150)
        bytes.boolean(flagB);
    bytes.block(7, 2).u32(10).u32(11).block(7, 1).u32(20);
    return bytes.bytes();
}

// The data's type and both controller selections (the second from version 140).
QByteArray triggerDataHead(quint8 type, qint32 controller = 3, quint16 version = 738)
{
    Bytes bytes;
    bytes.u8(type).i32(controller);
    if (version >= 140)
        bytes.i32(-6);
    return bytes.bytes();
}

std::unique_ptr<Trigger> readTrigger(const QByteArray& bytes, quint16 version)
{
    auto trigger = std::make_unique<Trigger>();
    EXPECT_TRUE(readBytes(bytes, version, [&](InStream& in) { trigger->streamIn(in); })) << version;
    return trigger;
}

// What a reader keeps of the sample: the fields its type stores.
bool sameStoredFields(const Trigger& a, const Trigger& b)
{
    const QByteArray left = writeBytes([&](OutStream& out) { a.streamOut(out); });
    const QByteArray right = writeBytes([&](OutStream& out) { b.streamOut(out); });
    return left == right;
}

} // namespace

TEST(TriggerTest, NewTriggerDefaults)
{
    const Trigger trigger;
    EXPECT_EQ(trigger.typeCode(), 107);
    EXPECT_EQ(getArrayIdForType<Trigger>(), 16u);
    EXPECT_EQ(trigger.data().type(), TRIGGER_NUM_TYPES);
    EXPECT_EQ(trigger.data().controller, -2);
    EXPECT_EQ(trigger.data().evaluationScope, -6);
    EXPECT_TRUE(trigger.consumesEvent());
    EXPECT_TRUE(trigger.optionFlag());
    EXPECT_TRUE(trigger.isEnabled());
    EXPECT_FALSE(trigger.data().ioModuleData());
    EXPECT_EQ(trigger.data().device, RDKey(255, 0));
    EXPECT_EQ(trigger.ioModuleTemplateIndex(), 0xFFFF);
    EXPECT_EQ(trigger.ioModuleInstanceId(), -1);
}

TEST(TriggerTest, EveryTypeRoundTrips)
{
    for (std::int32_t type = 0; type <= TRIGGER_NUM_TYPES; ++type) {
        const Trigger trigger = sampleTrigger(type);
        const auto copy = objectRoundTrip(trigger);
        EXPECT_TRUE(sameStoredFields(trigger, *copy)) << type;
        EXPECT_EQ(copy->data().type(), type);
        if (type == TRIGGER_IO_MODULE) {
            ASSERT_TRUE(copy->data().ioModuleData());
            EXPECT_EQ(*copy->data().ioModuleData(), *trigger.data().ioModuleData());
            EXPECT_EQ(ioMValue<IoMVariable>(
                          copy->data().ioModuleData()->propertyValues[QStringLiteral("v")]),
                      IoMVariable(3, 4));
        }
    }
}

TEST(TriggerTest, CurrentFormOfTheTriggerFields)
{
    Trigger trigger;
    trigger.setUserObjectId(UserObjectId(4, QStringLiteral("Door")));
    trigger.setComment(QStringLiteral("two\nlines"));
    EXPECT_EQ(trigger.comment(), QStringLiteral("two lines"));
    trigger.setComment(QStringLiteral("note"));
    trigger.setOption(9);
    trigger.setConsumesEvent(false);
    trigger.insertCondition(10, -1);
    trigger.insertCondition(11, -1);
    trigger.insertAction(20, 0);
    trigger.data().setType(TRIGGER_STARTUP);
    trigger.data().controller = 3;
    EXPECT_EQ(writeBytes([&](OutStream& out) { trigger.streamOut(out); }),
              triggerHead(738) + triggerDataHead(0));
}

TEST(TriggerTest, TypesWithoutParametersEndAfterTheOrigin)
{
    for (quint8 type : {0, 1, 29, 42}) {
        const QByteArray bytes = triggerHead(738) + triggerDataHead(type);
        const auto trigger = readTrigger(bytes, 738);
        EXPECT_EQ(trigger->data().type(), type);
        EXPECT_EQ(writeBytes([&](OutStream& out) { trigger->streamOut(out); }), bytes);
    }
    // A type this program does not know reads no parameters either.
    const auto unknown = readTrigger(triggerHead(738) + triggerDataHead(60), 738);
    EXPECT_EQ(unknown->data().type(), 60);
}

TEST(TriggerTest, Version99KeepsTheTypeBeforeTheName)
{
    const QByteArray bytes = Bytes()
                                 .u8(TRIGGER_SCENE_STARTED)
                                 .text(QStringLiteral("Old\nname"))
                                 .text(QStringLiteral("c"))
                                 .u32(3)
                                 .u8(0)
                                 .boolean(true)
                                 .boolean(false)
                                 .block(7, 0)
                                 .block(7, 0)
                                 .i32(5)
                                 .u32(8)
                                 .bytes();
    const auto trigger = readTrigger(bytes, 99);
    EXPECT_EQ(trigger->data().type(), TRIGGER_SCENE_STARTED);
    EXPECT_EQ(trigger->userObjectId(), UserObjectId(3, QStringLiteral("Old name")));
    EXPECT_EQ(trigger->comment(), QStringLiteral("c"));
    EXPECT_FALSE(trigger->isEnabled());
    EXPECT_TRUE(trigger->optionFlag());
    EXPECT_EQ(trigger->data().controller, 5);
    EXPECT_EQ(trigger->data().evaluationScope, -6);
    EXPECT_EQ(trigger->data().scene, 8u);
    EXPECT_EQ(trigger->playbackGroupId(), -1);
}

TEST(TriggerTest, FlagBIsStoredNegatedFrom150To154)
{
    const QByteArray data = triggerDataHead(0);
    EXPECT_FALSE(readTrigger(triggerHead(152, true) + data, 152)->optionFlag());
    EXPECT_TRUE(readTrigger(triggerHead(150, false) + data, 150)->optionFlag());
    EXPECT_TRUE(readTrigger(triggerHead(155, true) + data, 155)->optionFlag());
    EXPECT_TRUE(readTrigger(triggerHead(149) + data, 149)->optionFlag());
}

TEST(TriggerTest, TimelineGroupAndLoopsByVersion)
{
    const auto v602 =
        readTrigger(triggerHead(602) + triggerDataHead(2) + Bytes().u32(5).u32(7).bytes(), 602);
    EXPECT_EQ(v602->playbackGroupId(), -1);
    EXPECT_EQ(v602->data().flag, 7u);
    EXPECT_FALSE(v602->data().ignoreLoops);
    const auto v691 = readTrigger(
        triggerHead(691) + triggerDataHead(2) + Bytes().u32(5).u32(6).u32(7).bytes(), 691);
    EXPECT_EQ(v691->playbackGroupId(), 6);
    EXPECT_FALSE(v691->data().ignoreLoops);
}

TEST(TriggerTest, SceneContainerIsAbsentFrom650To653)
{
    for (quint16 version : {619, 650, 651, 653}) {
        const auto trigger = readTrigger(
            triggerHead(version) + triggerDataHead(32) + Bytes().u32(8).bytes(), version);
        EXPECT_EQ(trigger->playbackGroupId(), -1) << version;
    }
    for (quint16 version : {620, 649, 654}) {
        const auto trigger = readTrigger(
            triggerHead(version) + triggerDataHead(31) + Bytes().u32(8).u32(2).bytes(), version);
        EXPECT_EQ(trigger->playbackGroupId(), 2) << version;
    }
}

TEST(TriggerTest, DaliTriggersBelongToTheInterfaceOwner)
{
    const auto input = readTrigger(triggerHead(443) + triggerDataHead(16, 3) +
                                       Bytes().u32(2).u8(1).u8(0x45).u8(7).bytes(),
                                   443);
    EXPECT_EQ(input->data().controller, -5);
    EXPECT_EQ(input->daliAddress(), 0x45);
    EXPECT_EQ(input->data().scene, 7u);
    EXPECT_EQ(input->daliInterfaceId(), 2);
    const auto power =
        readTrigger(triggerHead(738) + triggerDataHead(17, 0) + Bytes().u32(2).u8(1).bytes(), 738);
    EXPECT_EQ(power->data().controller, -5);
    EXPECT_EQ(power->data().powerState, 1);
    EXPECT_EQ(power->daliAddress(), 0xFFFF);
}

TEST(TriggerTest, BallastErrorsInEveryLegacyForm)
{
    struct Case
    {
        quint16 version;
        QByteArray command;
        qint32 interface;
        quint16 address;
    };
    DaliMacro macro;
    macro.setInterface(255);
    macro.setAddress(0x8A);
    macro.setKind(DaliMacro::DirectLevel);
    macro.setLevel(1);
    const QByteArray block = Bytes().tag(403).u8(255).u8(0).u8(255).u8(0x8A).u8(1).bytes();
    const Case cases[] = {
        {119, Bytes().u32(0x00450003).bytes(), 3, 0x45},
        {150, Bytes().u64(0x00000007004A0004ull).bytes(), 4, 0x4A},
        {200, Bytes().u32(0x00C00005).u64(9).bytes(), 5, 320},
        {300, block, -1, 0x8A},
        {444, Bytes().u32(6).u16(0x00C1).bytes(), 6, 320},
        {445, Bytes().u32(6).u16(0x00C1).bytes(), 6, 0xC1},
    };
    for (const Case& c : cases) {
        const auto trigger =
            readTrigger(triggerHead(c.version) + triggerDataHead(18, 1, c.version) + c.command +
                            Bytes().u8(7).boolean(true).bytes(),
                        c.version);
        EXPECT_EQ(trigger->daliInterfaceId(), c.interface) << c.version;
        EXPECT_EQ(trigger->daliAddress(), c.address) << c.version;
        EXPECT_EQ(trigger->data().errorCode, 7) << c.version;
        EXPECT_TRUE(trigger->data().emergency);
        EXPECT_EQ(trigger->data().controller, -5);
    }
}

TEST(TriggerTest, TemperatureReadsUnitLowHighMode)
{
    const auto trigger =
        readTrigger(triggerHead(621) + triggerDataHead(27) +
                        Bytes().u8(1).i16(-5).i16(40).u8(0).tag(162).u8(101).u8(3).bytes(),
                    621);
    EXPECT_EQ(trigger->data().unit, 1);
    EXPECT_EQ(trigger->data().low, -5);
    EXPECT_EQ(trigger->data().high, 40);
    EXPECT_EQ(trigger->data().mode, 0);
    EXPECT_EQ(trigger->data().device, RDKey(101, 3));
    const auto old = readTrigger(
        triggerHead(620) + triggerDataHead(27) + Bytes().u8(0).i16(1).i16(2).u8(1).bytes(), 620);
    EXPECT_EQ(old->data().device, RDKey());
}

TEST(TriggerTest, OlderShapesOfOtherTypes)
{
    const auto serial =
        readTrigger(triggerHead(580) + triggerDataHead(37) + Bytes().u16(0xBEEF).bytes(), 580);
    EXPECT_EQ(serial->data().serial, 0xBEEFu);
    const auto button = readTrigger(triggerHead(617) + triggerDataHead(22) +
                                        Bytes().tag(164).block(6, 0).block(6, 0).u8(3).bytes(),
                                    617);
    EXPECT_EQ(button->data().buttonAction, 3);
    EXPECT_EQ(button->data().device, RDKey());
    // IO-module triggers of 141 and below run on the network primary.
    const auto module = readTrigger(triggerHead(141) + triggerDataHead(33, 2, 141) +
                                        Bytes().u16(1).u32(2).block(8, 0).bytes(),
                                    141);
    EXPECT_EQ(module->data().controller, -7);
    EXPECT_EQ(module->ioModuleTemplateIndex(), 1);
    EXPECT_EQ(module->ioModuleInstanceId(), 2);
}

TEST(TriggerTest, IoModulePartFollowsTheType)
{
    Trigger trigger;
    trigger.data().setType(TRIGGER_IO_MODULE);
    const auto part = trigger.data().ioModuleData();
    ASSERT_TRUE(part);
    part->typeId = 7;
    trigger.data().setType(TRIGGER_IO_MODULE);
    EXPECT_EQ(trigger.data().ioModuleData(), part);
    trigger.data().setType(TRIGGER_SCENE_RELEASED);
    EXPECT_FALSE(trigger.data().ioModuleData());
    trigger.data().setType(TRIGGER_IO_MODULE);
    EXPECT_EQ(trigger.ioModuleTemplateIndex(), 0xFFFF);
    EXPECT_EQ(trigger.ioModuleInstanceId(), -1);
    trigger.setIoModuleInstanceId(5);
    EXPECT_EQ(trigger.ioModuleInstanceId(), 5);

    std::unique_ptr<Trigger> copy(trigger.clone());
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    ASSERT_NE(copy->data().ioModuleData(), trigger.data().ioModuleData());
    copy->data().ioModuleData()->propertyValues[QStringLiteral("x")] = QVariant(1);
    EXPECT_TRUE(trigger.data().ioModuleData()->propertyValues.empty());
}

TEST(TriggerTest, ConditionAndActionLists)
{
    Trigger trigger;
    for (std::uint32_t id : {1, 2, 3})
        trigger.insertAction(id, -1);
    EXPECT_EQ(trigger.insertAction(4, 99), 3);
    EXPECT_EQ(trigger.insertAction(5, 0), 0);
    EXPECT_EQ(trigger.actionIds(), (Trigger::Ids{5, 1, 2, 3, 4}));
    int index = 0;
    trigger.removeAction(2, index);
    EXPECT_EQ(index, 2);
    trigger.removeAction(42, index);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(trigger.actionIds().size(), 4u);
    EXPECT_EQ(trigger.actionIndex(3), 2);
    EXPECT_EQ(trigger.conditionIndex(3), -1);
}

TEST(TriggerTest, AccessorsAnswerNeutrallyForOtherTypes)
{
    Trigger scene = sampleTrigger(TRIGGER_SCENE_STARTED);
    EXPECT_EQ(scene.playbackGroupId(), 6);
    scene.setPlaybackGroupId(-1);
    EXPECT_EQ(scene.playbackGroupId(), -1);
    EXPECT_EQ(scene.daliInterfaceId(), -1);
    scene.setDaliInterfaceId(3);
    EXPECT_EQ(scene.data().interface, 8);
    Trigger dali2 = sampleTrigger(TRIGGER_DALI2_BUTTON_EVENT);
    EXPECT_EQ(dali2.daliInterfaceId(), 8);
    EXPECT_EQ(dali2.daliAddress(), 0xFFFF);
    EXPECT_EQ(dali2.playbackGroupId(), -1);
}

TEST(TriggerTest, TypeFamilies)
{
    EXPECT_TRUE(Trigger::isDaliTrigger(TRIGGER_DALI_BALLAST_ERRORS));
    EXPECT_TRUE(Trigger::isDaliTrigger(TRIGGER_DALI2_ILLUMINANCE_EVENT));
    EXPECT_FALSE(Trigger::isDaliTrigger(TRIGGER_REMOTE_DEVICE_ONLINE));
    EXPECT_TRUE(Trigger::isWkrTrigger(TRIGGER_WKR_INACTIVITY));
    EXPECT_FALSE(Trigger::isWkrTrigger(TRIGGER_HJU_BUTTON));
    EXPECT_TRUE(Trigger::sameFamily(TRIGGER_TIMELINE_START, TRIGGER_FLAG));
    EXPECT_TRUE(Trigger::sameFamily(TRIGGER_SERIAL_INPUT, TRIGGER_ETHERNET_INPUT));
    EXPECT_FALSE(Trigger::sameFamily(TRIGGER_SCENE_STARTED, TRIGGER_TIMELINE_END));
    EXPECT_TRUE(Trigger::targetsRemoteDevice(TRIGGER_WKR_BUTTON, RDKey(112, 1)));
    EXPECT_FALSE(Trigger::targetsRemoteDevice(TRIGGER_WKR_BUTTON, RDKey(255, 0)));
    EXPECT_FALSE(Trigger::targetsRemoteDevice(TRIGGER_DIGITAL_INPUT, RDKey(100, 1)));
    EXPECT_TRUE(Trigger::targetsRemoteDevice(TRIGGER_DIGITAL_INPUT, RDKey(255, 0)));
    EXPECT_TRUE(Trigger::targetsRemoteDevice(TRIGGER_REMOTE_DEVICE_OFFLINE, RDKey(100, 0)));
    EXPECT_FALSE(Trigger::targetsRemoteDevice(TRIGGER_STARTUP, RDKey(101, 1)));
}

TEST(TriggerTest, PatternsWildcardsAndKeysByteForByte)
{
    SerialString pattern = SerialString::fromText(QStringLiteral("A"));
    TriggerWildcard wildcard;
    wildcard.kind = 1;
    wildcard.position = 2;
    wildcard.length = 3;
    wildcard.value = 4;
    wildcard.extra = 5;
    pattern.wildcards.push_back(wildcard);
    const QByteArray bytes = Bytes()
                                 .tag(164)
                                 .block(6, 1)
                                 .u8('A')
                                 .block(6, 1)
                                 .tag(168)
                                 .u8(1)
                                 .u16(2)
                                 .u16(3)
                                 .u32(4)
                                 .u16(5)
                                 .bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { Archive::writeValue(out, pattern); }), bytes);
    EXPECT_EQ(binaryRoundTrip(pattern), pattern);
    TriggerWildcard old;
    EXPECT_TRUE(readBytes(Bytes().u8(1).u16(2).u16(3).u16(5).bytes(), 86,
                          [&](InStream& in) { old.read(in); }));
    EXPECT_EQ(old.value, 0u);
    EXPECT_EQ(old.extra, 5);
    EXPECT_EQ(writeBytes([&](OutStream& out) { Archive::writeValue(out, RDKey(112, 4)); }),
              Bytes().tag(162).u8(112).u8(4).bytes());
    for (int code : {107, 161, 162, 164, 168})
        EXPECT_TRUE(Archive::Registry::isRegistered(code)) << code;
    std::unique_ptr<Archive::ObjectBase> made = Archive::Registry::createObject(107);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->typeCode(), 107);
}

TEST(TriggerTest, ShortDisplayTexts)
{
    EXPECT_EQ(Trigger::controllerSerialText(0), QStringLiteral("Any controller"));
    EXPECT_EQ(Trigger::controllerSerialText(1234), QStringLiteral("Controller 1234"));
    EXPECT_EQ(Trigger::dali2SourceText(1, 255, 255), QStringLiteral("Any source"));
    EXPECT_EQ(Trigger::dali2SourceText(1, 5, 255), QStringLiteral("Device 5"));
    EXPECT_EQ(Trigger::dali2SourceText(2, 5, 255), QStringLiteral("Device/instance 5/any"));
    EXPECT_EQ(Trigger::dali2SourceText(9, 255, 3), QStringLiteral(" any"));
    const Trigger a = sampleTrigger(TRIGGER_DALI2_BUTTON_EVENT);
    Trigger b = a;
    EXPECT_TRUE(Trigger::sameDali2Source(a.data(), b.data()));
    b.data().sourceInstance = 6;
    EXPECT_FALSE(Trigger::sameDali2Source(a.data(), b.data()));
}
