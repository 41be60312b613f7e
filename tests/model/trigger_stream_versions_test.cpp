// Trigger actions, conditions and triggers read from older archive versions: the values the
// older layouts give, and the newest form they are written in afterwards.
#include "model_stream_support.h"
#include "support/trigger_samples.h"

#include "model/plan_item_mask_state.h"
#include "model/trigger.h"
#include "model/trigger_action.h"
#include "model/trigger_condition.h"

#include <functional>

using namespace ModelTest;

namespace {

QByteArray actionHead(std::int32_t type, qint32 controller = 3)
{
    return Bytes().u32(1).u8(quint8(type)).i32(controller).bytes();
}

template <class T> std::unique_ptr<T> readAt(const QByteArray& bytes, quint16 version)
{
    auto record = std::make_unique<T>();
    EXPECT_TRUE(readBytes(bytes, version, [&](InStream& in) { record->streamIn(in); }))
        << "version " << version;
    return record;
}

// Written in the newest form and read back at the newest version, the record keeps its data.
template <class T> void expectNewestFormKeeps(const T& record)
{
    const QByteArray bytes = writeBytes([&](OutStream& out) { record.streamOut(out); });
    EXPECT_EQ(readAt<T>(bytes, currentVersion)->data(), record.data());
}

struct ActionCase
{
    const char* what;
    quint16 version;
    std::int32_t type;
    std::function<void(Bytes&)> parameters;
    std::function<void(const TriggerAction&)> check;
};

} // namespace

TEST(TriggerActionVersionsTest, OlderLayoutsGiveTheirDefaults)
{
    const QByteArray device = Bytes().tag(162).u8(101).u8(0).bytes();
    const QByteArray noMessage = Bytes().tag(164).block(6, 0).block(6, 0).bytes();
    const ActionCase cases[] = {
        {"start timeline up to 460 releases nothing first", 460, ACTION_START_TIMELINE,
         [](Bytes& b) { b.u32(21).u16(2); },
         [](const TriggerAction& a) {
             EXPECT_EQ(a.releaseAll(), (TriggerReleaseAll{200, 17, -1}));
             EXPECT_FALSE(a.data().releaseFirst);
             EXPECT_EQ(a.data().target, 21u);
         }},
        {"start scene up to 460 skips one word", 460, ACTION_START_SCENE,
         [](Bytes& b) { b.u32(21).u16(2).i32(77); },
         [](const TriggerAction& a) {
             EXPECT_EQ(a.releaseAll(), (TriggerReleaseAll{200, 18, -1}));
             EXPECT_EQ(a.controller(), 3);
         }},
        {"start scene from 461 holds the record", 461, ACTION_START_SCENE,
         [](Bytes& b) { b.u32(21).u16(2).u32(50).u8(6).u32(4).boolean(true); },
         [](const TriggerAction& a) {
             EXPECT_EQ(a.releaseAll(), (TriggerReleaseAll{50, 6, 4}));
             EXPECT_TRUE(a.data().releaseFirst);
         }},
        {"scene actions up to 60 run on any controller", 60, ACTION_TOGGLE_SCENE,
         [](Bytes& b) { b.u32(21).u16(2).u32(0); },
         [](const TriggerAction& a) { EXPECT_EQ(a.controller(), -2); }},
        {"scene actions from 61 keep their controller", 61, ACTION_RELEASE_SCENE,
         [](Bytes& b) { b.u32(21).u16(2).u32(0); },
         [](const TriggerAction& a) { EXPECT_EQ(a.controller(), 3); }},
        {"release all before 9 releases timelines", 8, ACTION_RELEASE_ALL_TIMELINES,
         [](Bytes& b) { b.u32(100); },
         [](const TriggerAction& a) {
             EXPECT_EQ(a.releaseAll(), (TriggerReleaseAll{100, 1, -1}));
         }},
        {"release all in a group up to 130 releases both kinds", 10, ACTION_RELEASE_ALL_TIMELINES,
         [](Bytes& b) { b.u32(100).u8(4); },
         [](const TriggerAction& a) {
             EXPECT_EQ(a.releaseAll(), (TriggerReleaseAll{100, 7, -1}));
         }},
        {"release all but a group at 130", 130, ACTION_RELEASE_ALL_TIMELINES,
         [](Bytes& b) { b.u32(100).u8(8).u32(5); },
         [](const TriggerAction& a) {
             EXPECT_EQ(a.releaseAll(), (TriggerReleaseAll{100, 11, 5}));
         }},
        {"release all from 131 keeps its flags", 131, ACTION_RELEASE_ALL_TIMELINES,
         [](Bytes& b) { b.u32(100).u8(8).u32(5); },
         [](const TriggerAction& a) {
             EXPECT_EQ(a.releaseAll(), (TriggerReleaseAll{100, 8, 5}));
         }},
        {"position before 585 is relative", 584, ACTION_SET_TIMELINE_POSITION,
         [](Bytes& b) { b.u32(21).u16(2).u32(0x8000).u16(0xFFFF); },
         [](const TriggerAction& a) {
             EXPECT_EQ(a.data().position(), TriggerTimelinePosition::relative(0x8000));
             EXPECT_EQ(a.positionRelative(), 0x8000);
             EXPECT_EQ(a.positionTime(), 0x7FFFFFFF);
         }},
        {"position from a variable before 585", 584, ACTION_SET_TIMELINE_POSITION,
         [](Bytes& b) { b.u32(21).u16(2).u32(0xFFFF).u16(3); },
         [](const TriggerAction& a) {
             EXPECT_EQ(a.data().position(), TriggerTimelinePosition::relativeFromVariable(3));
         }},
        {"run script before 526 has no text", 525, ACTION_RUN_SCRIPT, [](Bytes& b) { b.u32(4); },
         [](const TriggerAction& a) {
             EXPECT_EQ(a.data().target, 4u);
             EXPECT_TRUE(a.data().text.isEmpty());
         }},
        {"intensity from 197 skips two words", 197, ACTION_SET_INTENSITY,
         [](Bytes& b) {
             b.u16(9).u16(9).u8(2).u32(21).u16(2).i8(-1).u16(1).i32(10).u16(0xFFFF).i32(0);
             b.u16(0xFFFF);
         },
         [](const TriggerAction& a) {
             EXPECT_EQ(a.controller(), -2);
             EXPECT_EQ(a.data().target, 21u);
             EXPECT_EQ(a.data().level, -1);
             EXPECT_EQ(a.data().levelVariable, 1);
         }},
        {"intensity at 262 skips two words", 262, ACTION_DECREASE_INTENSITY,
         [](Bytes& b) {
             b.u16(9).u16(9).u8(2).u32(21).u16(2).i8(5).u16(1).i32(10).u16(0xFFFF).i32(0);
             b.u16(0xFFFF);
         },
         [](const TriggerAction& a) { EXPECT_EQ(a.controller(), -2); }},
        {"intensity at 196 has no words", 196, ACTION_SET_INTENSITY,
         [](Bytes& b) {
             b.u8(2).u32(21).u16(2).i8(5).u16(1).i32(10).u16(0xFFFF).i32(0).u16(0xFFFF);
         },
         [](const TriggerAction& a) {
             EXPECT_EQ(a.controller(), 3);
             EXPECT_EQ(a.data().level, 5);
         }},
        {"colour at 8 has only the channels", 8, ACTION_SET_FIXTURE_RGB,
         [](Bytes& b) {
             b.u8(1).u32(21).u16(2).i32(500).u16(0xFFFF).u8(1).u8(2).u8(3);
             b.u16(0xFFFF).u16(0xFFFF).u16(0xFFFF).u8(7);
         },
         [](const TriggerAction& a) {
             const TriggerActionData& d = a.data();
             EXPECT_EQ(d.composition, 0);
             EXPECT_EQ(d.compositionVariable, 0xFFFF);
             EXPECT_EQ(d.crossfadePath, 0);
             EXPECT_EQ(d.intensityVariable, 0xFFFF);
             EXPECT_EQ(d.temperatureVariable, 0xFFFF);
             EXPECT_EQ(d.blue, 3);
             EXPECT_EQ(d.channelMask, 7);
         }},
        {"colour at 16 adds the path and intensity", 16, ACTION_SET_FIXTURE_RGB,
         [](Bytes& b) {
             b.u8(1).u32(21).u16(2).i32(500).u16(0xFFFF).u16(4).u8(1).u8(2).u8(3);
             b.u16(0xFFFF).u16(0xFFFF).u16(0xFFFF).u8(60).u16(2).u8(15);
         },
         [](const TriggerAction& a) {
             EXPECT_EQ(a.data().crossfadePath, 4);
             EXPECT_EQ(a.data().intensity, 60);
             EXPECT_EQ(a.data().intensityVariable, 2);
             EXPECT_EQ(a.data().temperatureVariable, 0xFFFF);
         }},
        {"colour at 187 adds the temperature", 187, ACTION_CLEAR_FIXTURE_RGB,
         [](Bytes& b) {
             b.u8(1).u32(21).u16(2).i32(500).u16(0xFFFF).u16(4).u8(1).u8(2).u8(3);
             b.u16(0xFFFF).u16(0xFFFF).u16(0xFFFF).u8(60).u16(2).u8(30).u16(5).u8(0x1F);
         },
         [](const TriggerAction& a) {
             EXPECT_EQ(a.data().temperature, 30);
             EXPECT_EQ(a.data().temperatureVariable, 5);
             EXPECT_EQ(a.data().compositionVariable, 0xFFFF);
         }},
        {"Ethernet output before 20 has no address text", 19, ACTION_ETHERNET_OUTPUT,
         [&](Bytes& b) {
             b.u8(1).raw(noMessage).u32(0x7F000001).u16(80).u16(0xFFFF).u16(0xFFFF).u8(0).u8(255);
         },
         [](const TriggerAction& a) {
             EXPECT_TRUE(a.data().text.isEmpty());
             EXPECT_EQ(a.data().port, 80);
         }},
        {"digital output before 157", 156, ACTION_DIGITAL_OUTPUT,
         [&](Bytes& b) { b.raw(device).u8(2).boolean(true); },
         [](const TriggerAction& a) {
             EXPECT_EQ(a.data().device, RDKey(101, 1));
             EXPECT_EQ(a.data().state, 1);
             EXPECT_EQ(a.deviceVariable(), 0x10000u + 0xFFFF);
             EXPECT_EQ(a.data().outputVariable, 0xFFFF);
             EXPECT_EQ(a.data().stateVariable, 0xFFFF);
         }},
        {"digital output before 256 keeps device 0", 255, ACTION_DIGITAL_OUTPUT,
         [&](Bytes& b) { b.raw(device).u8(2).boolean(false).u16(1).u16(2).u16(3); },
         [](const TriggerAction& a) {
             EXPECT_EQ(a.data().device, RDKey(101, 0));
             EXPECT_EQ(a.data().state, 0);
             EXPECT_EQ(a.deviceVariable(), 0x10001u);
         }},
        {"digital output from 256 toggles", 256, ACTION_DIGITAL_OUTPUT,
         [&](Bytes& b) { b.raw(device).u8(2).u8(2).u16(1).u16(2).u16(3); },
         [](const TriggerAction& a) { EXPECT_EQ(a.data().state, 2); }},
        {"control value before 52 and 618", 51, ACTION_SET_WKR_CONTROL_VALUE,
         [&](Bytes& b) { b.raw(noMessage).u8(1).u16(0xFFFF).i32(9).u16(0xFFFF); },
         [](const TriggerAction& a) {
             EXPECT_FALSE(a.data().executeChangeTriggers);
             EXPECT_EQ(a.data().value, 9);
             EXPECT_EQ(a.data().device, RDKey());
             EXPECT_EQ(a.data().deviceVariable, 0xFFFF);
         }},
        {"screen brightness before 618", 617, ACTION_SET_SCREEN_BRIGHTNESS,
         [](Bytes& b) { b.i8(70).u16(0xFFFF); },
         [](const TriggerAction& a) {
             EXPECT_EQ(a.data().brightness, 70);
             EXPECT_EQ(a.data().fadeTime, 0);
             EXPECT_EQ(a.data().fadeVariable, 0xFFFF);
         }},
        {"IO module up to 141 runs on the network primary", 141, ACTION_IO_MODULE,
         [](Bytes& b) { b.u16(2).u32(3).block(8, 0); },
         [](const TriggerAction& a) {
             EXPECT_EQ(a.controller(), -7);
             EXPECT_EQ(a.ioModuleTemplateIndex(), 2);
         }},
        {"IO module from 142 keeps its controller", 142, ACTION_IO_MODULE,
         [](Bytes& b) { b.u16(2).u32(3).block(8, 0); },
         [](const TriggerAction& a) { EXPECT_EQ(a.controller(), 3); }},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes;
        bytes.raw(actionHead(c.type));
        c.parameters(bytes);
        const auto action = readAt<TriggerAction>(bytes.bytes(), c.version);
        EXPECT_EQ(action->type(), c.type);
        c.check(*action);
        expectNewestFormKeeps(*action);
    }
}

TEST(TriggerActionRecordsTest, ReleaseAllOfEachType)
{
    TriggerAction action;
    action.data().releaseFadeTime = 40;
    action.data().releaseFlags = 3;
    action.data().releaseGroup = 2;
    for (std::int32_t type = 0; type <= ACTION_NUM_TYPES; ++type) {
        SCOPED_TRACE(type);
        action.data().setType(type);
        const bool holdsRecord = type == ACTION_START_TIMELINE ||
                                 type == ACTION_RELEASE_ALL_TIMELINES || type == ACTION_START_SCENE;
        EXPECT_EQ(action.releaseAll(),
                  holdsRecord ? (TriggerReleaseAll{40, 3, 2}) : TriggerReleaseAll());
    }
    EXPECT_EQ(TriggerReleaseAll().releaseGroup, -1);
}

TEST(TriggerActionRecordsTest, TimelinePositions)
{
    using P = TriggerTimelinePosition;
    EXPECT_EQ(P::time(250).fixedTime(), 250);
    EXPECT_EQ(P::time(250).fixedRelative(), 0xFFFF);
    EXPECT_EQ(P::relative(0x4000).fixedRelative(), 0x4000);
    EXPECT_EQ(P::relative(0x4000).fixedTime(), 0x7FFFFFFF);
    EXPECT_EQ(P::timeFromVariable(2).fixedTime(), 0x7FFFFFFF);
    EXPECT_EQ(P::timeFromVariable(2).positionValue, 0x7FFFFFFF);
    EXPECT_EQ(P::relativeFromVariable(2).positionValue, 0xFFFF);
    EXPECT_EQ(P::relativeFromVariable(2).fixedRelative(), 0xFFFF);
    EXPECT_EQ(P::flag(9).positionKind, 2);
    EXPECT_EQ(P::flag(9).positionValue, 9);

    struct Case
    {
        P a;
        P b;
        bool equal;
    };
    P timeWithOtherValue = P::timeFromVariable(2);
    timeWithOtherValue.positionValue = 5;
    const Case cases[] = {
        {P::time(10), P::time(10), true},
        {P::time(10), P::time(11), false},
        {P::time(10), P::relative(10), false},
        {P::flag(3), P::flag(3), true},
        {P::timeFromVariable(2), P::timeFromVariable(2), true},
        {P::timeFromVariable(2), timeWithOtherValue, true},
        {P::timeFromVariable(2), P::timeFromVariable(3), false},
        {P::timeFromVariable(2), P::time(0x7FFFFFFF), false},
        {P::relativeFromVariable(1), P::timeFromVariable(1), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
    }

    TriggerAction action;
    action.data().setType(ACTION_SET_TIMELINE_POSITION);
    action.data().setPosition(P::timeFromVariable(4));
    EXPECT_EQ(action.data().positionVariable, 4);
    EXPECT_EQ(action.data().position(), P::timeFromVariable(4));
    EXPECT_EQ(action.positionTime(), 0x7FFFFFFF);
    action.data().setPosition(P::time(900));
    EXPECT_EQ(action.data().positionVariable, 0xFFFF);
    EXPECT_EQ(action.positionTime(), 900);
    EXPECT_EQ(action.positionRelative(), 0xFFFF);
}

TEST(TriggerActionRecordsTest, DeviceVariablesOfNumberedDevices)
{
    for (std::int32_t type = 0; type <= ACTION_NUM_TYPES; ++type) {
        SCOPED_TRACE(type);
        TriggerAction action;
        action.data().setType(type);
        action.data().deviceVariable = 3;
        const bool numbered = type == ACTION_DIGITAL_OUTPUT ||
                              (type >= ACTION_SET_HJU_BUTTON_LED && type <= ACTION_LOCK_WKR) ||
                              type == ACTION_SET_WKR_BUTTON_PRESSED;
        EXPECT_EQ(action.deviceVariable(), numbered ? 0x10003u : 0u);
        std::uint16_t* field = action.deviceVariableRef();
        EXPECT_EQ(field != nullptr, numbered);
        if (field) {
            *field = 7;
            EXPECT_EQ(action.deviceVariable(), 0x10007u);
        }
    }
    // A serial output has a device but never takes its number from a variable.
    TriggerAction serial;
    serial.data().setType(ACTION_SERIAL_OUTPUT);
    serial.data().device = RDKey(101, 2);
    EXPECT_EQ(serial.deviceVariable(), 0u);
}

TEST(TriggerActionRecordsTest, FamiliesAndRemoteDevices)
{
    EXPECT_TRUE(TriggerAction::sameFamily(ACTION_START_SCENE, ACTION_TOGGLE_SCENE));
    EXPECT_FALSE(TriggerAction::sameFamily(ACTION_RELEASE_ALL_TIMELINES, ACTION_PAUSE_TIMELINE));
    EXPECT_TRUE(TriggerAction::sameFamily(ACTION_START_TIMELINE, ACTION_SET_TIMELINE_POSITION));
    EXPECT_TRUE(TriggerAction::sameFamily(ACTION_SET_DALI_LEVEL, ACTION_MARK_DALI_BALLAST_FIXED));
    EXPECT_TRUE(TriggerAction::sameFamily(ACTION_SERIAL_OUTPUT, ACTION_ETHERNET_OUTPUT));
    EXPECT_TRUE(TriggerAction::sameFamily(ACTION_TRANSITION_CONTENT_TARGET,
                                          ACTION_SET_CONTENT_TARGET_BLUR));
    EXPECT_FALSE(TriggerAction::sameFamily(ACTION_SET_INTENSITY, ACTION_SET_FIXTURE_RGB));
    EXPECT_FALSE(TriggerAction::sameFamily(ACTION_PAUSE_ALL, ACTION_PAUSE_ALL));

    struct Case
    {
        std::int32_t type;
        quint8 deviceType;
        bool remote;
    };
    const Case cases[] = {
        {ACTION_SET_WKR_CONTROL_VALUE, 100, false},
        {ACTION_SET_WKR_CONTROL_VALUE, 255, false},
        {ACTION_SET_WKR_CONTROL_VALUE, 30, true},
        {ACTION_SET_WKR_BUTTON_PRESSED, 30, true},
        {ACTION_LOCK_WKR, 100, false},
        {ACTION_DIGITAL_OUTPUT, 255, true},
        {ACTION_DIGITAL_OUTPUT, 100, true},
        {ACTION_DISABLE_AUDIO_INPUT, 100, true},
        {ACTION_SET_HJU_BUTTON_LED, 100, true},
        {ACTION_SERIAL_OUTPUT, 100, false},
        {ACTION_SERIAL_OUTPUT, 255, true},
        {ACTION_MIDI_OUTPUT, 101, true},
        {ACTION_ETHERNET_OUTPUT, 101, false},
        {ACTION_START_TIMELINE, 101, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TriggerAction::targetsRemoteDevice(c.type, RDKey(c.deviceType, 1)), c.remote)
            << c.type << " " << int(c.deviceType);
}

TEST(TriggerActionRecordsTest, SetTypeToTheSameTypeKeepsTheIoModulePart)
{
    TriggerAction action;
    action.data().setType(ACTION_IO_MODULE);
    const auto actionPart = action.data().ioModuleData();
    action.data().setType(ACTION_IO_MODULE);
    EXPECT_EQ(action.data().ioModuleData(), actionPart);
    TriggerCondition condition;
    condition.data().setType(CONDITION_IO_MODULE);
    const auto conditionPart = condition.data().ioModuleData();
    condition.data().setType(CONDITION_IO_MODULE);
    EXPECT_EQ(condition.data().ioModuleData(), conditionPart);
    // A copy gets its own part.
    const TriggerAction copy = action;
    EXPECT_NE(copy.data().ioModuleData(), actionPart);
    EXPECT_EQ(*copy.data().ioModuleData(), *actionPart);
}

TEST(TriggerConditionRecordsTest, TextsAndPredicates)
{
    EXPECT_TRUE(TriggerCondition::controllerSerialText(0).isEmpty());
    EXPECT_EQ(TriggerCondition::controllerSerialText(4711), QStringLiteral("Controller 4711"));
    EXPECT_TRUE(TriggerCondition::isWkrButtonCondition(CONDITION_WKR_BUTTON_PRESSED));
    EXPECT_FALSE(TriggerCondition::isWkrButtonCondition(CONDITION_HJU_BUTTON));
    EXPECT_TRUE(TriggerCondition::isTimelineCondition(CONDITION_TIMELINE_ONSTAGE));
    EXPECT_FALSE(TriggerCondition::isTimelineCondition(CONDITION_SCENE_ONSTAGE));
}

TEST(TriggerConditionVersionsTest, ScriptTextFrom526)
{
    const QByteArray head = Bytes().u32(1).boolean(false).u8(CONDITION_SCRIPT).u32(6).bytes();
    const auto v525 = readAt<TriggerCondition>(head, 525);
    EXPECT_EQ(v525->data().script, 6u);
    EXPECT_TRUE(v525->data().text.isEmpty());
    const auto v526 =
        readAt<TriggerCondition>(head + Bytes().text(QStringLiteral("x")).bytes(), 526);
    EXPECT_EQ(v526->data().text, QStringLiteral("x"));
    expectNewestFormKeeps(*v526);
}

TEST(TriggerVersionsTest, DataLayoutsByVersion)
{
    struct Case
    {
        const char* what;
        quint16 version;
        QByteArray data;
        std::function<void(const Trigger&)> check;
    };
    const Case cases[] = {
        {"no evaluation scope before 140", 139,
         Bytes().u8(TRIGGER_SCENE_STARTED).i32(4).u32(8).bytes(),
         [](const Trigger& t) {
             EXPECT_EQ(t.data().evaluationScope, -6);
             EXPECT_EQ(t.data().controller, 4);
         }},
        {"evaluation scope from 140", 140,
         Bytes().u8(TRIGGER_SCENE_STARTED).i32(4).i32(-2).u32(8).bytes(),
         [](const Trigger& t) { EXPECT_EQ(t.data().evaluationScope, -2); }},
        {"DALI input address is a word from 444", 444,
         Bytes().u8(TRIGGER_DALI_INPUT).i32(4).i32(-6).u32(1).u8(2).u16(0x140).u8(9).bytes(),
         [](const Trigger& t) {
             EXPECT_EQ(t.daliAddress(), 0x140);
             EXPECT_EQ(t.data().command, 9);
             EXPECT_EQ(t.data().controller, -5);
         }},
        {"IO module from 142 keeps its controller", 142,
         Bytes().u8(TRIGGER_IO_MODULE).i32(4).i32(-6).u16(1).u32(2).block(8, 0).bytes(),
         [](const Trigger& t) { EXPECT_EQ(t.data().controller, 4); }},
        {"serial is a long word from 581", 581,
         Bytes().u8(TRIGGER_CONTROLLER_OFFLINE).i32(4).i32(-6).u32(0x12345678).bytes(),
         [](const Trigger& t) { EXPECT_EQ(t.data().serial, 0x12345678u); }},
        {"inactivity without a device before 618", 617,
         Bytes().u8(TRIGGER_WKR_INACTIVITY).i32(4).i32(-6).boolean(true).bytes(),
         [](const Trigger& t) {
             EXPECT_TRUE(t.data().active);
             EXPECT_EQ(t.data().device, RDKey());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray identity = TriggerSamples::storedTriggerFields(c.version);
        const auto trigger = readAt<Trigger>(identity + c.data, c.version);
        c.check(*trigger);
        if (c.version < 300)
            EXPECT_EQ(trigger->userObjectId().name(), QStringLiteral("Two lines"));
        expectNewestFormKeeps(*trigger);
    }
}

TEST(PlanItemMaskStateVersionsTest, ASecondReadKeepsOnlyTheSecondSet)
{
    const QByteArray first = Bytes().block(9, 2).u32(1).u32(4).bytes();
    const QByteArray second = Bytes().block(9, 1).u32(6).bytes();
    PlanItemMaskState state;
    EXPECT_TRUE(readBytes(first + second, currentVersion, [&](InStream& in) {
        state.streamIn(in);
        state.streamIn(in);
    }));
    EXPECT_EQ(state.hiddenKinds(), (std::set<std::uint32_t>{6}));
}
