#include "io/trigger_description.h"

#include "io/io_module_trigger_access.h"
#include "trigger_test_support.h"

#include "model/io_m_trigger_data.h"
#include "model/object_display_names.h"
#include "model/trigger_type.h"
#include "protocols/dali/dali_event_texts.h"
#include "protocols/dali_texts.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using TriggerTest::TriggerDatabaseTest;

class TriggerDescriptionTest : public TriggerDatabaseTest
{
protected:
    QString describe(std::int32_t type, const std::function<void(TriggerData&)>& fill = {})
    {
        TriggerData data = dataOf(type);
        if (fill)
            fill(data);
        return triggerDescription(addTrigger(0, data), 0);
    }
};

struct TriggerDescriptionCase
{
    const char* label;
    std::int32_t type;
    std::function<void(TriggerData&)> fill;
    const char* text;
};

TEST_F(TriggerDescriptionTest, TextsByType)
{
    const auto local = [](TriggerData& d) { d.controller = CONTROLLER_LOCAL; };
    const TriggerDescriptionCase cases[] = {
        {"startup any", TRIGGER_STARTUP, {}, "At startup"},
        {"startup local", TRIGGER_STARTUP, local, "At startup on local controller"},
        {"startup none", TRIGGER_STARTUP, [](TriggerData& d) { d.controller = -1; },
         "At startup on ???"},
        {"soft any", TRIGGER_SOFT_TRIGGER, {}, "When triggered"},
        {"soft local", TRIGGER_SOFT_TRIGGER, local, "When triggered on local controller"},
        {"any timeline", TRIGGER_TIMELINE_START, {}, "Any timeline started"},
        {"any timeline loops", TRIGGER_TIMELINE_START, [](TriggerData& d) { d.ignoreLoops = true; },
         "Any timeline started, ignoring loops"},
        {"any ended", TRIGGER_TIMELINE_END, [](TriggerData& d) { d.ignoreLoops = true; },
         "Any timeline ended"},
        {"any released", TRIGGER_TIMELINE_RELEASED, {}, "Any timeline released"},
        {"any flag", TRIGGER_FLAG, {}, "Any flag on any timeline"},
        {"sunset -15", TRIGGER_ASTRONOMICAL,
         [](TriggerData& d) {
             d.event = 1;
             d.offsetMinutes = -15;
         },
         "At sunset -15 mins"},
        {"sunset", TRIGGER_ASTRONOMICAL, [](TriggerData& d) { d.event = 1; }, "At sunset"},
        {"dawn +5", TRIGGER_ASTRONOMICAL,
         [](TriggerData& d) {
             d.event = 3;
             d.offsetMinutes = 5;
         },
         "At civil dawn +5 mins"},
        {"astronomical 2", TRIGGER_ASTRONOMICAL, [](TriggerData& d) { d.event = 2; }, "???"},
        {"astronomical 0xFFFF", TRIGGER_ASTRONOMICAL, [](TriggerData& d) { d.event = 0xFFFF; },
         "???"},
        {"lunar", TRIGGER_LUNAR, [](TriggerData& d) { d.event = 2; }, "At full moon"},
        {"any input high", TRIGGER_DIGITAL_INPUT,
         [](TriggerData& d) {
             d.controller = CONTROLLER_LOCAL;
             d.device = RDKey(RDKey::controllerItself, 0);
             d.input = 255;
             d.state = 1;
         },
         "Any input on local controller goes high"},
        {"input 3 low held", TRIGGER_DIGITAL_INPUT,
         [](TriggerData& d) {
             d.device = RDKey(RDKey::controllerItself, 0);
             d.input = 2;
             d.state = 2;
         },
         "Input 3 on any controller goes low held"},
        {"analog", TRIGGER_ANALOG_INPUT,
         [](TriggerData& d) {
             d.device = RDKey(RDKey::controllerItself, 0);
             d.input = 0;
             d.mode = 1;
             d.low = 10;
             d.high = 90;
         },
         "Input 1 on any controller changes when in range [10%, 90%]"},
        {"serial empty", TRIGGER_SERIAL_INPUT,
         [](TriggerData& d) { d.device = RDKey(RDKey::controllerItself, 0); },
         "Any controller receives ??? on any port"},
        {"serial port 2", TRIGGER_SERIAL_INPUT,
         [](TriggerData& d) {
             d.device = RDKey(RDKey::controllerItself, 2);
             d.controller = CONTROLLER_LOCAL;
             d.message = SerialString::fromText(QStringLiteral("GO\r"));
         },
         "Local controller receives \"GO\\r\" on port 2"},
        {"ethernet none", TRIGGER_ETHERNET_INPUT, [](TriggerData& d) { d.bus = 0xFFFF; },
         "Bus ??? receives ???"},
        {"ethernet bus 1", TRIGGER_ETHERNET_INPUT,
         [](TriggerData& d) { d.message = SerialString::fromText(QStringLiteral("%1")); },
         "Bus 1 receives \"%1\""},
        {"dmx", TRIGGER_DMX_INPUT,
         [](TriggerData& d) {
             d.channel = 511;
             d.low = 0;
             d.high = 255;
         },
         "Channel 512 on any controller enters range [0, 255]"},
        {"midi empty", TRIGGER_MIDI_INPUT,
         [](TriggerData& d) { d.device = RDKey(RDKey::controllerItself, 0); },
         "Any controller receives ???"},
        {"bus power", TRIGGER_DALI_BUS_POWER,
         [](TriggerData& d) {
             d.interface = -1;
             d.powerState = 1;
         },
         "??? reports incorrect power"},
        {"bus power 3", TRIGGER_DALI_BUS_POWER, [](TriggerData& d) { d.powerState = 3; }, ""},
        {"temperature", TRIGGER_TEMPERATURE,
         [](TriggerData& d) {
             d.low = -5;
             d.high = 30;
         },
         "Temperature enters range [-5\u00b0C, 30\u00b0C] on any device "},
        {"temperature F", TRIGGER_TEMPERATURE,
         [](TriggerData& d) {
             d.mode = 1;
             d.unit = 1;
             d.low = 50;
             d.high = 80;
             d.controller = CONTROLLER_LOCAL;
         },
         "Temperature changes when in range [50\u00b0F, 80\u00b0F] on any device on local "
         "controller"},
        {"temperature mode 2", TRIGGER_TEMPERATURE, [](TriggerData& d) { d.mode = 2; }, ""},
        {"page any", TRIGGER_WKR_PAGE_CHANGE, [](TriggerData& d) { d.enters = true; },
         "Any device enters any page"},
        {"page named", TRIGGER_WKR_PAGE_CHANGE,
         [](TriggerData& d) { d.message = SerialString::fromText(QStringLiteral("Home")); },
         "Any device leaves page \"Home\""},
        {"keypad", TRIGGER_WKR_KEYPAD_CODE,
         [](TriggerData& d) {
             d.code = QStringLiteral("1234");
             d.message = SerialString::fromText(QStringLiteral("Door"));
         },
         "1234 is entered on keypad \"Door\" on any device"},
        {"keypad any",
         TRIGGER_WKR_KEYPAD_CODE,
         {},
         "Any code is entered on keypad ??? on any device"},
        {"wkr button", TRIGGER_WKR_BUTTON, [](TriggerData& d) { d.buttonAction = 4; },
         "Button ??? is clicked on any device"},
        {"wkr button 9", TRIGGER_WKR_BUTTON, [](TriggerData& d) { d.buttonAction = 9; },
         "Button ??? is  on any device"},
        {"inactive", TRIGGER_WKR_INACTIVITY, {}, "Any device goes inactive"},
        {"illuminance any", TRIGGER_DALI2_ILLUMINANCE_EVENT,
         [](TriggerData& d) {
             d.interface = -1;
             d.low = 0;
             d.high = 1024;
             d.sourceAddress = 255;
             d.sourceInstance = 255;
         },
         "??? receives any illuminance event from any source"},
        {"occupancy any", TRIGGER_DALI2_OCCUPANCY_EVENT,
         [](TriggerData& d) {
             d.interface = -1;
             d.event = 0xFFFF;
             d.sourceAddress = 255;
             d.sourceInstance = 255;
         },
         "??? receives any occupancy event from any source"},
        {"corant preset", TRIGGER_CORANT_INDICATOR,
         [](TriggerData& d) {
             d.indicatorKind = 0x4000;
             d.number = 3;
             d.presetState = 2;
         },
         "Preset 3 in any space is altered"},
        {"corant macro 7", TRIGGER_CORANT_INDICATOR,
         [](TriggerData& d) {
             d.indicatorKind = 0x4004;
             d.value = 7;
         },
         "Any macro is ???"},
        {"corant macro 3", TRIGGER_CORANT_INDICATOR,
         [](TriggerData& d) {
             d.indicatorKind = 0x4004;
             d.number = 2;
             d.value = 3;
         },
         "Macro 2 is running on"},
        {"corant unknown", TRIGGER_CORANT_INDICATOR, [](TriggerData& d) { d.indicatorKind = 1; },
         ""},
        {"any scene", TRIGGER_SCENE_STARTED, {}, "Any scene started"},
        {"any scene released", TRIGGER_SCENE_RELEASED, {}, "Any scene released"},
        {"video found", TRIGGER_LIVE_VIDEO_SIGNAL,
         [](TriggerData& d) {
             d.input = 1;
             d.controller = CONTROLLER_LOCAL;
         },
         "Live video signal found on local controller"},
        {"video lost", TRIGGER_LIVE_VIDEO_SIGNAL, [](TriggerData& d) { d.input = 0; },
         "Live video signal lost on any controller"},
        {"dmx lost", TRIGGER_DMX_INPUT_STATE, {}, "DMX input lost on any controller"},
        {"cloud", TRIGGER_CLOUD_CONNECTION_STATE, [](TriggerData& d) { d.connected = true; },
         "Remote Site connected on any controller"},
        {"online", TRIGGER_CONTROLLER_ONLINE, {}, "Any controller comes online"},
        {"offline", TRIGGER_CONTROLLER_OFFLINE, [](TriggerData& d) { d.serial = 77; },
         "Controller 77 goes offline"},
        {"reserved", TRIGGER_RESERVED, {}, "??? - TODO - ???"},
        {"no type", TRIGGER_NUM_TYPES, {}, "??? - TODO - ???"},
    };
    for (const TriggerDescriptionCase& c : cases)
        EXPECT_EQ(describe(c.type, c.fill), QString::fromUtf8(c.text)) << c.label;
}

TEST_F(TriggerDescriptionTest, NamedTimelinesAndGroups)
{
    const auto intro = addTimeline(1, QStringLiteral("Intro"));
    const auto group = addPlaybackGroup(2, QStringLiteral("Foyer"));
    EXPECT_EQ(describe(TRIGGER_TIMELINE_START,
                       [&](TriggerData& d) {
                           d.timeline = intro;
                           d.ignoreLoops = true;
                       }),
              "Intro started, ignoring loops");
    EXPECT_EQ(describe(TRIGGER_TIMELINE_END, [&](TriggerData& d) { d.group = group; }),
              "Any timeline in Foyer ended");
    EXPECT_EQ(describe(TRIGGER_FLAG, [&](TriggerData& d) { d.timeline = intro; }),
              "Any flag on Intro");
    EXPECT_EQ(describe(TRIGGER_FLAG,
                       [&](TriggerData& d) {
                           d.timeline = intro;
                           d.flag = 4;
                       }),
              "Intro - ???");
    // A missing timeline has no flags either.
    EXPECT_EQ(describe(TRIGGER_FLAG,
                       [&](TriggerData& d) {
                           d.timeline = 999;
                           d.flag = 4;
                       }),
              " - ???");
    EXPECT_EQ(describe(TRIGGER_SCENE_STARTED, [&](TriggerData& d) { d.group = group; }),
              "Any scene in Foyer started");
}

// Names holding placeholders are put in verbatim: every row fills its values in one pass.
TEST_F(TriggerDescriptionTest, NamesWithPlaceholdersStayVerbatim)
{
    const auto timeline = addTimeline(1, QStringLiteral("%2 %1"));
    const auto group = addPlaybackGroup(2, QStringLiteral("%1"));
    EXPECT_EQ(describe(TRIGGER_TIMELINE_RELEASED,
                       [&](TriggerData& d) {
                           d.timeline = timeline;
                           d.ignoreLoops = true;
                       }),
              "%2 %1 released, ignoring loops");
    EXPECT_EQ(describe(TRIGGER_TIMELINE_START, [&](TriggerData& d) { d.group = group; }),
              "Any timeline in %1 started");
    EXPECT_EQ(describe(TRIGGER_FLAG,
                       [&](TriggerData& d) {
                           d.timeline = timeline;
                           d.flag = 1;
                       }),
              "%2 %1 - ???");
    EXPECT_EQ(describe(TRIGGER_WKR_KEYPAD_CODE,
                       [](TriggerData& d) {
                           d.code = QStringLiteral("%2");
                           d.message = SerialString::fromText(QStringLiteral("%1"));
                       }),
              "%2 is entered on keypad \"%1\" on any device");
}

TEST_F(TriggerDescriptionTest, RemoteDevicesAreNamedByTheirKey)
{
    const RDKey device(20, 3);
    const QString name = deviceKeyText(device, 0);
    EXPECT_EQ(describe(TRIGGER_REMOTE_DEVICE_ONLINE, [&](TriggerData& d) { d.device = device; }),
              name + " comes online");
    EXPECT_EQ(describe(TRIGGER_HJU_BUTTON,
                       [&](TriggerData& d) {
                           d.device = device;
                           d.button = 2;
                           d.buttonAction = 1;
                       }),
              "Button 2 on " + name + " is held");
    EXPECT_EQ(describe(TRIGGER_SERIAL_INPUT,
                       [&](TriggerData& d) {
                           d.device = device;
                           d.message = SerialString::fromText(QStringLiteral("A"));
                       }),
              name + " receives \"A\"");
}

TEST_F(TriggerDescriptionTest, DaliEvents)
{
    const QString address = Dali::addressText(QStringLiteral("%1"), 0x45, 0xFFFF);
    const auto dali = [](std::uint8_t kind) {
        return [kind](TriggerData& d) {
            d.interface = -1;
            d.eventKind = kind;
            d.address = 0x45;
            d.low = 10;
            d.high = 20;
            d.scene = 255;
            d.command = 1;
        };
    };
    EXPECT_EQ(describe(TRIGGER_DALI_INPUT, dali(0)),
              "??? receives " + Dali::txCommandName(0) + " between 10 and 20 for " + address);
    EXPECT_EQ(describe(TRIGGER_DALI_INPUT, dali(1)),
              "??? receives " + Dali::txCommandName(1) + " for any scene for " + address);
    EXPECT_EQ(describe(TRIGGER_DALI_INPUT, dali(2)),
              "??? receives " + Dali::relativeLevelCommandName(1) + " for " + address);
    EXPECT_EQ(describe(TRIGGER_DALI_INPUT, dali(9)), "??? receives ??? for " + address);
    EXPECT_EQ(describe(TRIGGER_DALI_BALLAST_ERRORS,
                       [](TriggerData& d) {
                           d.interface = -1;
                           d.address = 0x45;
                           d.emergency = true;
                           d.errorCode = 16;
                       }),
              "Battery error on ??? on " + address);
    EXPECT_EQ(describe(TRIGGER_DALI_BALLAST_ERRORS,
                       [](TriggerData& d) {
                           d.interface = -1;
                           d.address = 0x45;
                       }),
              "??? on ??? on " + address);
    EXPECT_EQ(describe(TRIGGER_DALI2_OCCUPANCY_EVENT,
                       [](TriggerData& d) {
                           d.interface = -1;
                           d.event = 2;
                           d.instanceType = 1;
                           d.sourceAddress = 255;
                           d.sourceInstance = 255;
                       }),
              "??? receives " + Dali::Part303::occupancyName(2).toLower() + " (" +
                  Dali::Part303::movementName(1).toLower() + ") from any source");
    EXPECT_EQ(describe(TRIGGER_DALI2_ILLUMINANCE_EVENT,
                       [](TriggerData& d) {
                           d.interface = -1;
                           d.low = 5;
                           d.high = 1024;
                           d.sourceAddress = 255;
                           d.sourceInstance = 255;
                       }),
              "??? receives illuminance value between 5 and 1024 from any source");
}

TEST_F(TriggerDescriptionTest, MissingTriggersAndOtherClassesGiveNothing)
{
    EXPECT_EQ(triggerDescription(12345, 0), "");
    EXPECT_EQ(triggerDescription(0xFFFFFFFFu, 0), "");
    const auto condition = addCondition(CONDITION_REALTIME, false);
    EXPECT_EQ(triggerDescription(condition, 0), "");
}

TEST_F(TriggerDescriptionTest, ExtremeParametersNeverFail)
{
    for (std::int32_t type = -1; type <= TRIGGER_NUM_TYPES + 1; ++type) {
        TriggerData data = dataOf(type);
        data.controller = -1;
        data.device = RDKey(255, 255);
        data.input = data.state = data.button = data.buttonAction = data.mode = data.format = 255;
        data.band = data.eventKind = data.command = data.powerState = data.errorCode = 255;
        data.unit = 255;
        data.bus = data.channel = data.event = data.address = data.indicatorKind = 0xFFFF;
        data.instanceType = 0xFFFF;
        data.low = data.high = -1;
        data.offsetMinutes = -32768;
        data.interface = 0x7FFFFFFF;
        data.number = data.space = data.value = data.presetState = data.serial = 0xFFFFFFFFu;
        data.sourceScheme = -1;
        data.timeline = data.scene = data.group = 999;
        data.flag = 0xFFFFFFFEu;
        (void)triggerDescription(addTrigger(0, data), 0);
    }
}

class DescriptionIoAccess : public IoModuleTriggerAccess
{
public:
    struct Request
    {
        std::uint32_t array;
        std::uint32_t object;
        const IoMTriggerData* data;
    };

    bool match(std::int32_t, std::int32_t, const TriggerData&,
               std::vector<ScriptApi::Variant>&) override
    {
        return false;
    }
    bool testCondition(const IoMTriggerData&, const TriggerEvent&, bool) override { return false; }
    void performAction(const IoMTriggerData&, const TriggerEvent&) override {}
    void broadcast(const std::vector<ScriptApi::Variant>&) override {}
    void clearMatchData(std::int32_t, std::int32_t, std::uint16_t) override {}
    QString
    getTriggerConditionActionDescription(std::uint32_t arrayId, std::uint32_t objectId,
                                         const std::shared_ptr<IoMTriggerData>& data) override
    {
        requests.push_back({arrayId, objectId, data.get()});
        return answer;
    }

    std::vector<Request> requests;
    QString answer = QStringLiteral("Module event %1");
};

TEST_F(TriggerDescriptionTest, IoModuleTriggersAskTheRuntime)
{
    const auto id = addTrigger(0, dataOf(TRIGGER_IO_MODULE));
    EXPECT_EQ(triggerDescription(id, 0), "");

    DescriptionIoAccess access;
    manager().setIoModuleTriggerAccess(&access);
    EXPECT_EQ(triggerDescription(id, 0), "Module event %1");
    ASSERT_EQ(access.requests.size(), 1u);
    EXPECT_EQ(access.requests[0].array, 16u);
    EXPECT_EQ(access.requests[0].object, id);
    EXPECT_NE(access.requests[0].data, nullptr);
}

} // namespace

namespace {

SerialString patternWith(const char* text, std::vector<TriggerWildcard> wildcards)
{
    SerialString pattern = SerialString::fromText(QString::fromUtf8(text));
    pattern.wildcards = std::move(wildcards);
    return pattern;
}

TriggerWildcard wildcardOf(std::uint8_t kind, std::uint16_t position, std::uint16_t length,
                           std::uint32_t value, std::uint16_t extra)
{
    TriggerWildcard wildcard;
    wildcard.kind = kind;
    wildcard.position = position;
    wildcard.length = length;
    wildcard.value = value;
    wildcard.extra = extra;
    return wildcard;
}

TEST(MessageBytesText, WildcardsBecomePlaceholders)
{
    const SerialString pattern = patternWith("A\r00B", {wildcardOf(1, 2, 2, 0, 0xFFFF)});
    const IoMessage message = pattern.toIoMessage();
    ASSERT_EQ(message.placeholders.size(), 1u);
    EXPECT_EQ(message.placeholders[0].kind, IoPlaceholder::Decimal);
    EXPECT_EQ(message.placeholders[0].position, 2);
    EXPECT_EQ(message.placeholders[0].length, 2);
    EXPECT_FALSE(message.placeholders[0].hasVariable());

    const SerialString open = patternWith("X", {wildcardOf(3, 1, 0xFFFF, 7, 2)});
    const IoMessage openMessage = open.toIoMessage();
    ASSERT_EQ(openMessage.placeholders.size(), 1u);
    EXPECT_TRUE(openMessage.placeholders[0].isVariableLength());
    EXPECT_EQ(openMessage.placeholders[0].parameter, 7u);
    EXPECT_EQ(openMessage.placeholders[0].variableIndex, 2);
    EXPECT_EQ(messageBytesText(SerialString::fromText(QStringLiteral("a<b>\\\t\n")), 0),
              "a\\<b\\>\\\\\\t\\n");
    EXPECT_EQ(messageBytesText(pattern, 0), "A\\r<2d>B");
    EXPECT_EQ(messageBytesText(open, 0), "X<3,s:7>");
}

} // namespace
