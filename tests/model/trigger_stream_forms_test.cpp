// The newest stored form of every trigger, condition and action type, field by field with its
// width, and the records read back from it.
#include "model_stream_support.h"
#include "support/trigger_samples.h"

#include <functional>
#include <vector>

using namespace ModelTest;
using namespace TriggerSamples;

namespace {

// The parameters of one type as the writer must lay them out.
struct FormRow
{
    std::int32_t type;
    std::function<void(Bytes&)> parameters;
};

template <class T> QByteArray blockOf(const T& record)
{
    return writeBytes([&](OutStream& out) { Archive::writeValue(out, record); });
}

QByteArray patternOf(const char* text)
{
    Bytes bytes;
    const QByteArray raw(text);
    bytes.tag(164).block(6, quint32(raw.size()));
    for (char c : raw)
        bytes.u8(quint8(c));
    bytes.block(6, 0);
    return bytes.bytes();
}

QByteArray keyOf(quint8 type, quint8 number)
{
    return Bytes().tag(162).u8(type).u8(number).bytes();
}

QByteArray ioModuleOf(const std::shared_ptr<IoMTriggerData>& data)
{
    return writeBytes([&](OutStream& out) { data->write(out); });
}

template <class Data> QByteArray dataBytes(const Data& data)
{
    return writeBytes([&](OutStream& out) { data.write(out); });
}

// Reads the data at the newest version, and answers the bytes it writes back.
template <class Data> QByteArray rewritten(const QByteArray& bytes, Data& read)
{
    EXPECT_TRUE(readBytes(bytes, currentVersion, [&](InStream& in) { read.read(in); }));
    return dataBytes(read);
}

const QByteArray triggerMessage = patternOf("GO");
const QByteArray triggerDevice = keyOf(101, 2);

} // namespace

TEST(TriggerStreamFormTest, EveryTriggerTypeInItsNewestForm)
{
    const Trigger sample = sampleTrigger(TRIGGER_REALTIME);
    const QByteArray mask = blockOf(sample.data().timeMask);
    const QByteArray midi =
        Bytes().block(6, 1).tag(163).u8(1).u8(1).block(6, 2).u8(60).u8(100).bytes();
    const auto none = [](Bytes&) {};
    const auto timeline = [](Bytes& b) { b.u32(5).u32(6).u32(7).boolean(true); };
    const auto panel = [&](Bytes& b) { b.raw(triggerMessage).raw(triggerDevice); };
    const auto dali2 = [](Bytes& b) { b.u32(8).i32(2).u8(4).u8(5); };
    const std::vector<FormRow> rows = {
        {TRIGGER_STARTUP, none},
        {TRIGGER_SOFT_TRIGGER, none},
        {TRIGGER_TIMELINE_START, timeline},
        {TRIGGER_TIMELINE_END, timeline},
        {TRIGGER_FLAG, timeline},
        {TRIGGER_TIMELINE_RELEASED, timeline},
        {TRIGGER_REALTIME, [&](Bytes& b) { b.raw(mask); }},
        {TRIGGER_ASTRONOMICAL, [](Bytes& b) { b.u8(3).i16(-15); }},
        {TRIGGER_LUNAR, [](Bytes& b) { b.u8(3).i16(-15); }},
        {TRIGGER_DIGITAL_INPUT, [&](Bytes& b) { b.raw(triggerDevice).u8(3).u8(1); }},
        {TRIGGER_ANALOG_INPUT, [&](Bytes& b) { b.raw(triggerDevice).u8(3).u8(10).u8(90).u8(1); }},
        {TRIGGER_SERIAL_INPUT, [&](Bytes& b) { b.raw(triggerDevice).u8(2).raw(triggerMessage); }},
        {TRIGGER_ETHERNET_INPUT, [&](Bytes& b) { b.u8(2).raw(triggerMessage).u16(3); }},
        {TRIGGER_DMX_INPUT, [](Bytes& b) { b.u16(511).u8(10).u8(90).u8(1); }},
        {TRIGGER_MIDI_INPUT, [&](Bytes& b) { b.raw(triggerDevice).raw(midi); }},
        {TRIGGER_AUDIO_INPUT,
         [&](Bytes& b) { b.raw(triggerDevice).u8(4).u8(2).boolean(true).u8(10).u8(90).u8(1); }},
        {TRIGGER_DALI_INPUT, [](Bytes& b) { b.u32(8).u8(0).u16(0x45).u8(10).u8(90); }},
        {TRIGGER_DALI_BUS_POWER, [](Bytes& b) { b.u32(8).u8(2); }},
        {TRIGGER_DALI_BALLAST_ERRORS, [](Bytes& b) { b.u32(8).u16(0x45).u8(3).boolean(true); }},
        {TRIGGER_REMOTE_DEVICE_ONLINE, [&](Bytes& b) { b.raw(triggerDevice); }},
        {TRIGGER_REMOTE_DEVICE_OFFLINE, [&](Bytes& b) { b.raw(triggerDevice); }},
        {TRIGGER_HJU_BUTTON, [&](Bytes& b) { b.raw(triggerDevice).u8(4).u8(2); }},
        {TRIGGER_WKR_BUTTON, [&](Bytes& b) { b.raw(triggerMessage).u8(2).raw(triggerDevice); }},
        {TRIGGER_WKR_SLIDER_MOVE, panel},
        {TRIGGER_WKR_COLOUR_CHANGE, panel},
        {TRIGGER_WKR_PAGE_CHANGE,
         [&](Bytes& b) { b.raw(triggerMessage).boolean(true).raw(triggerDevice); }},
        {TRIGGER_WKR_KEYPAD_CODE,
         [&](Bytes& b) { b.raw(triggerMessage).text(QStringLiteral("1234")).raw(triggerDevice); }},
        {TRIGGER_TEMPERATURE,
         [&](Bytes& b) { b.u8(1).i16(-20).i16(300).u8(1).raw(triggerDevice); }},
        {TRIGGER_WKR_INACTIVITY, [&](Bytes& b) { b.boolean(true).raw(triggerDevice); }},
        {TRIGGER_RESERVED, none},
        {TRIGGER_CORANT_INDICATOR, [](Bytes& b) { b.u16(0x4000).u32(1).u32(2).u32(2); }},
        {TRIGGER_SCENE_STARTED, [](Bytes& b) { b.u32(12).u32(6); }},
        {TRIGGER_SCENE_RELEASED, [](Bytes& b) { b.u32(12).u32(6); }},
        {TRIGGER_IO_MODULE,
         [](Bytes& b) {
             b.raw(ioModuleOf(sampleTrigger(TRIGGER_IO_MODULE).data().ioModuleData()));
         }},
        {TRIGGER_LIVE_VIDEO_SIGNAL, [](Bytes& b) { b.u8(3); }},
        {TRIGGER_DMX_INPUT_STATE, [](Bytes& b) { b.boolean(true); }},
        {TRIGGER_CLOUD_CONNECTION_STATE, [](Bytes& b) { b.boolean(true); }},
        {TRIGGER_CONTROLLER_ONLINE, [](Bytes& b) { b.u32(123456); }},
        {TRIGGER_CONTROLLER_OFFLINE, [](Bytes& b) { b.u32(123456); }},
        {TRIGGER_DALI2_BUTTON_EVENT,
         [&](Bytes& b) {
             dali2(b);
             b.u16(0x1234);
         }},
        {TRIGGER_DALI2_OCCUPANCY_EVENT,
         [&](Bytes& b) {
             dali2(b);
             b.u16(0x1234).u16(3);
         }},
        {TRIGGER_DALI2_ILLUMINANCE_EVENT,
         [&](Bytes& b) {
             dali2(b);
             b.u16(10).u16(90);
         }},
    };
    ASSERT_EQ(rows.size(), std::size_t(TRIGGER_NUM_TYPES));
    for (const FormRow& row : rows) {
        SCOPED_TRACE(row.type);
        const Trigger trigger = sampleTrigger(row.type);
        Bytes expected;
        expected.u8(quint8(row.type)).i32(trigger.data().controller).i32(1);
        row.parameters(expected);
        ASSERT_EQ(dataBytes(trigger.data()), expected.bytes());
        TriggerData read;
        EXPECT_EQ(rewritten(expected.bytes(), read), expected.bytes());
        EXPECT_EQ(read.type(), row.type);
        if (row.type == TRIGGER_IO_MODULE) {
            ASSERT_NE(read.ioModuleData(), nullptr);
            EXPECT_NE(read.ioModuleData(), trigger.data().ioModuleData());
            EXPECT_EQ(*read.ioModuleData(), *trigger.data().ioModuleData());
        }
    }
}

TEST(TriggerStreamFormTest, EveryConditionTypeInItsNewestForm)
{
    const QByteArray device = keyOf(3, 4);
    const QByteArray message = patternOf("Button");
    const auto none = [](Bytes&) {};
    const auto timeline = [](Bytes& b) { b.u32(5).u32(6).boolean(true); };
    const std::vector<FormRow> rows = {
        {CONDITION_TIMELINE_RUNNING, timeline},
        {CONDITION_TIMELINE_ONSTAGE, timeline},
        {CONDITION_REALTIME, [](Bytes& b) { b.raw(blockOf(DateTimeMask())).u8(1); }},
        {CONDITION_ASTRONOMICAL, [](Bytes& b) { b.u8(2).u8(1).u8(6).u8(30).i16(-15); }},
        {CONDITION_LUNAR, [](Bytes& b) { b.u8(2).u8(1); }},
        {CONDITION_SCRIPT, [](Bytes& b) { b.u32(8).text(QStringLiteral("return true")); }},
        {CONDITION_DIGITAL_INPUT, [&](Bytes& b) { b.raw(device).u8(1).u8(1); }},
        {CONDITION_DIGITAL_WORD, [&](Bytes& b) { b.raw(device).u8(3).u8(4).u8(5); }},
        {CONDITION_ANALOG_INPUT, [&](Bytes& b) { b.raw(device).u8(1).u8(10).u8(90); }},
        {CONDITION_DMX_INPUT, [&](Bytes& b) { b.raw(device).u16(511).u8(10).u8(90); }},
        {CONDITION_REMOTE_DEVICE_ONLINE, [&](Bytes& b) { b.raw(device); }},
        {CONDITION_HJU_BUTTON, [&](Bytes& b) { b.raw(device).u8(2).u8(1); }},
        {CONDITION_EDMX_PASS_THRU_DETECTED, [](Bytes& b) { b.u32(2).u16(1); }},
        {CONDITION_DALI_BUS_POWER, [](Bytes& b) { b.u32(3).u8(1); }},
        {CONDITION_DALI_BALLAST_ERRORS,
         [](Bytes& b) {
             DaliMacro dali;
             dali.setInterface(2);
             b.raw(blockOf(dali)).u16(0xFFFF).u8(0).boolean(false);
         }},
        {CONDITION_SCENE_ONSTAGE, [](Bytes& b) { b.u32(7).u32(6); }},
        {CONDITION_IO_MODULE,
         [](Bytes& b) {
             TriggerConditionData d;
             d.setType(CONDITION_IO_MODULE);
             d.ioModuleData()->typeId = 3;
             b.raw(ioModuleOf(d.ioModuleData()));
         }},
        {CONDITION_LIVE_VIDEO_SIGNAL, none},
        {CONDITION_DISABLE_OUTPUT, [](Bytes& b) { b.u16(0x40); }},
        {CONDITION_DMX_INPUT_STATE, none},
        {CONDITION_CLOUD_CONNECTION_STATE, none},
        {CONDITION_WKR_BUTTON_PRESSED, [&](Bytes& b) { b.raw(message).raw(device); }},
        {CONDITION_CONTROLLER_ONLINE, [](Bytes& b) { b.u32(1234); }},
    };
    ASSERT_EQ(rows.size(), std::size_t(CONDITION_NUM_TYPES));
    for (const FormRow& row : rows) {
        SCOPED_TRACE(row.type);
        TriggerConditionData d;
        d.setType(row.type);
        fillConditionParameters(d);
        Bytes expected;
        expected.u8(quint8(row.type));
        row.parameters(expected);
        ASSERT_EQ(dataBytes(d), expected.bytes());
        TriggerConditionData read;
        EXPECT_EQ(rewritten(expected.bytes(), read), expected.bytes());
        EXPECT_EQ(read.type(), row.type);
        if (row.type == CONDITION_IO_MODULE)
            EXPECT_EQ(*read.ioModuleData(), *d.ioModuleData());
    }
}

TEST(TriggerStreamFormTest, EveryActionTypeInItsNewestForm)
{
    const QByteArray device = keyOf(7, 8);
    const QByteArray message = patternOf("msg");
    const QString text = QStringLiteral("text");
    const auto none = [](Bytes&) {};
    const auto start = [](Bytes& b) { b.u32(21).u16(2).u32(300).u8(5).u32(6).boolean(true); };
    const auto release = [](Bytes& b) { b.u32(21).u16(2).u32(150); };
    const auto target = [](Bytes& b) { b.u32(21).u16(2); };
    const auto intensity = [](Bytes& b) {
        b.u8(3).u32(21).u16(2).i8(40).u16(8).i32(150).u16(3).i32(70).u16(4);
    };
    const auto colour = [](Bytes& b) {
        b.u16(9).u16(9).u8(3).u32(21).u16(2).i32(900).u16(5).u16(2).u8(10).u8(11).u8(12);
        b.u16(10).u16(11).u16(12).u8(13).u16(13).u8(14).u16(14).u8(0x1F);
    };
    const auto dali = [](Bytes& b) {
        TriggerActionData d;
        fillActionParameters(d);
        b.raw(blockOf(d.dali));
        for (quint16 variable = 23; variable <= 31; ++variable)
            b.u16(variable);
        b.u8(8).u16(32);
    };
    const auto panelDevice = [&](Bytes& b) { b.raw(device).u16(20); };
    const auto ioModule = [](Bytes& b) {
        TriggerActionData d;
        d.setType(ACTION_IO_MODULE);
        b.raw(ioModuleOf(d.ioModuleData()));
    };
    const std::vector<FormRow> rows = {
        {ACTION_START_TIMELINE, start},
        {ACTION_RELEASE_TIMELINE, release},
        {ACTION_TOGGLE_TIMELINE, release},
        {ACTION_RELEASE_ALL_TIMELINES, [](Bytes& b) { b.u32(300).u8(5).u32(6); }},
        {ACTION_PAUSE_TIMELINE, target},
        {ACTION_RESUME_TIMELINE, target},
        {ACTION_PAUSE_ALL, none},
        {ACTION_RESUME_ALL, none},
        {ACTION_SET_TIMELINE_RATE, [](Bytes& b) { b.u32(21).u16(2).u32(0x10000).u16(6); }},
        {ACTION_SET_TIMELINE_POSITION, [](Bytes& b) { b.u32(21).u16(2).u8(2).u16(7).u32(33); }},
        {ACTION_ENQUEUE_TRIGGER,
         [](Bytes& b) {
             b.u32(21).u16(2).boolean(true).boolean(true).boolean(false).boolean(true);
         }},
        {ACTION_RUN_SCRIPT, [&](Bytes& b) { b.u32(21).text(text); }},
        {ACTION_HARDWARE_RESET, none},
        {ACTION_SET_INTENSITY, intensity},
        {ACTION_INCREASE_INTENSITY, intensity},
        {ACTION_DECREASE_INTENSITY, intensity},
        {ACTION_SET_FIXTURE_RGB, colour},
        {ACTION_CLEAR_FIXTURE_RGB, colour},
        {ACTION_SET_TEXT_SLOT, [&](Bytes& b) { b.raw(message).u16(15).u16(16).text(text); }},
        {ACTION_SET_TIMECODE, [](Bytes& b) { b.u8(3).u8(2).i32(900); }},
        {ACTION_SERIAL_OUTPUT, [&](Bytes& b) { b.raw(device).u8(1).raw(message); }},
        {ACTION_ETHERNET_OUTPUT,
         [&](Bytes& b) {
             b.u8(1).raw(message).u32(0x7F000001).text(text).u16(5000).u16(18).u16(19).u8(1).u8(4);
         }},
        {ACTION_MIDI_OUTPUT,
         [&](Bytes& b) { b.raw(device).block(6, 1).tag(163).u8(1).u8(2).block(6, 2).u8(3).u8(4); }},
        {ACTION_DIGITAL_OUTPUT,
         [&](Bytes& b) { b.raw(device).u8(2).u8(1).u16(20).u16(21).u16(22); }},
        {ACTION_SET_DALI_LEVEL, dali},
        {ACTION_RECALL_DALI_SCENE, dali},
        {ACTION_DALI_COMMAND, dali},
        {ACTION_START_DALI_EMERGENCY_TEST, dali},
        {ACTION_STOP_DALI_EMERGENCY_TEST, dali},
        {ACTION_DISABLE_AUDIO_INPUT, [](Bytes& b) { b.u8(8).boolean(true); }},
        {ACTION_SET_HJU_BUTTON_LED,
         [&](Bytes& b) {
             b.raw(device).u16(20).u8(3).u16(33).u8(40).u16(8).u8(4).u8(5).boolean(true);
         }},
        {ACTION_SET_WKR_CONTROL_VALUE,
         [&](Bytes& b) {
             b.raw(message).u8(2).u16(15).i32(-7).u16(16).boolean(true);
             panelDevice(b);
         }},
        {ACTION_SET_WKR_CONTROL_STATE,
         [&](Bytes& b) {
             b.raw(message).text(text).u16(22);
             panelDevice(b);
         }},
        {ACTION_SET_WKR_CAPTION,
         [&](Bytes& b) {
             b.raw(message).text(text).u16(34);
             panelDevice(b);
         }},
        {ACTION_SET_WKR_PAGE,
         [&](Bytes& b) {
             b.u16(6).u16(35).u8(1);
             panelDevice(b);
         }},
        {ACTION_DISABLE_WKR,
         [&](Bytes& b) {
             b.boolean(true);
             panelDevice(b);
         }},
        {ACTION_SET_SCREEN_BRIGHTNESS,
         [&](Bytes& b) {
             b.i8(80).u16(36);
             panelDevice(b);
             b.u16(150).u16(3);
         }},
        {ACTION_LOCK_WKR,
         [&](Bytes& b) {
             b.boolean(true);
             panelDevice(b);
         }},
        {ACTION_TOGGLE_EDMX_PASS_THRU, [](Bytes& b) { b.boolean(true).u32(3).u16(17); }},
        {ACTION_CORANT_ACTION,
         [](Bytes& b) {
             b.u16(0x8003).u32(44).u16(37).u32(45).u16(38).u8(40).u16(8).u32(900).u16(5);
         }},
        {ACTION_MARK_DALI_BALLAST_FIXED, dali},
        {ACTION_START_SCENE, start},
        {ACTION_RELEASE_SCENE, release},
        {ACTION_TOGGLE_SCENE, release},
        {ACTION_TRANSITION_CONTENT_TARGET,
         [](Bytes& b) {
             b.u16(9).u16(9).u8(2).u16(1).i32(-100000).u16(39).u16(3).u16(3).i32(150).u16(4);
             b.i32(70).u16(40).boolean(true);
         }},
        {ACTION_SET_CONTENT_TARGET_BLUR,
         [](Bytes& b) { b.u16(9).u16(9).u8(2).u16(12).u16(41).i32(150).u16(3).i32(70).u16(4); }},
        {ACTION_IO_MODULE, ioModule},
        {ACTION_DISABLE_OUTPUT, [](Bytes& b) { b.u16(0x10).boolean(true); }},
        {ACTION_SET_VOLUME, [](Bytes& b) { b.i8(50).u16(42); }},
        {ACTION_LOG_MESSAGE, [&](Bytes& b) { b.raw(message).u16(43).u8(2); }},
        {ACTION_CLOUD_ALERT, [&](Bytes& b) { b.raw(message).u8(1).u16(43); }},
        {ACTION_RUN_CLOUD_TASK, [&](Bytes& b) { b.raw(message).text(text); }},
        {ACTION_SET_WKR_BUTTON_PRESSED,
         [&](Bytes& b) {
             b.raw(message).boolean(true);
             panelDevice(b);
         }},
        {ACTION_START_RDM_POLL, none},
        {ACTION_CLOUD_RERUN_EVENT, none},
        {ACTION_DALI2_SET_FEEDBACK,
         [](Bytes& b) { b.u32(5).i32(2).u8(1).u16(18).u8(32).u8(6).u16(44).u8(7); }},
    };
    // Every type but the legacy content target, which is only ever read.
    ASSERT_EQ(rows.size(), std::size_t(ACTION_NUM_TYPES - 1));
    for (const FormRow& row : rows) {
        SCOPED_TRACE(row.type);
        TriggerActionData d;
        d.setType(row.type);
        fillActionParameters(d);
        d.controller =
            TriggerAction::isDaliAction(row.type) && row.type != ACTION_DALI2_SET_FEEDBACK ? -5 : 4;
        Bytes expected;
        expected.u8(quint8(row.type)).i32(d.controller);
        row.parameters(expected);
        ASSERT_EQ(dataBytes(d), expected.bytes());
        TriggerActionData read;
        EXPECT_EQ(rewritten(expected.bytes(), read), expected.bytes());
        EXPECT_EQ(read.type(), row.type);
        if (row.type == ACTION_IO_MODULE)
            EXPECT_EQ(*read.ioModuleData(), *d.ioModuleData());
    }
}
