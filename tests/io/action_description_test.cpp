#include "io/action_description.h"

#include "io/io_module_trigger_access.h"
#include "trigger_action_test_support.h"

#include "model/object_display_names.h"
#include "model/trigger_action_type.h"
#include "protocols/dali_texts.h"
#include "zelkor_core/durations.h"

#include "archive/name_tables.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using TriggerTest::TriggerActionTest;

class ActionDescriptionTest : public TriggerActionTest
{
protected:
    QString describe(std::int32_t type, const std::function<void(TriggerActionData&)>& fill = {})
    {
        TriggerActionData data = actionOf(type);
        data.target = 0xFFFFFFFFu;
        if (fill)
            fill(data);
        return describeTriggerAction(addAction(data), 0);
    }
};

struct ActionCase
{
    const char* label;
    std::int32_t type;
    std::function<void(TriggerActionData&)> fill;
    const char* expected;
};

// Each case's text, with "{dev}" standing for the device name.
void expectCases(const std::vector<ActionCase>& cases,
                 const std::function<QString(const ActionCase&)>& describe,
                 const QString& device = QString())
{
    for (const ActionCase& c : cases)
        EXPECT_EQ(describe(c).toStdString(),
                  QString::fromUtf8(c.expected).replace("{dev}", device).toStdString())
            << c.label;
}

TEST_F(ActionDescriptionTest, TimelinesAndScenes)
{
    const std::uint32_t intro = addTimeline(1, "Intro");
    const std::uint32_t lobby = addPlaybackGroup(1, "Lobby");
    const auto on = [intro](std::function<void(TriggerActionData&)> more) {
        return [intro, more](TriggerActionData& d) {
            d.target = intro;
            if (more)
                more(d);
        };
    };
    const std::vector<ActionCase> cases = {
        {"start", ACTION_START_TIMELINE, on({}), "Start Intro"},
        {"start from variable", ACTION_START_TIMELINE,
         [](TriggerActionData& d) { d.targetVariable = 0; },
         "Start timeline number from variable 1"},
        {"release first", ACTION_START_TIMELINE, on([lobby](TriggerActionData& d) {
             d.releaseFirst = true;
             d.releaseFlags = 0x09;
             d.releaseGroup = std::int32_t(lobby);
             d.releaseFadeTime = 250;
         }),
         "Release all timelines except Lobby in 2.5s and then start Intro"},
        {"release", ACTION_RELEASE_TIMELINE, on([](TriggerActionData& d) { d.fadeTime = 250; }),
         "Release Intro in 2.5s"},
        {"toggle", ACTION_TOGGLE_TIMELINE, on({}), "Toggle Intro, release in 0s"},
        {"release all", ACTION_RELEASE_ALL_TIMELINES,
         [](TriggerActionData& d) {
             d.releaseFlags = 0x03;
             d.releaseFadeTime = 100;
         },
         "Release all timelines and scenes in 1s"},
        {"pause", ACTION_PAUSE_TIMELINE, {}, "Pause ???"},
        {"resume", ACTION_RESUME_TIMELINE, on({}), "Resume Intro"},
        {"pause all", ACTION_PAUSE_ALL, {}, "Pause all running timelines"},
        {"resume all", ACTION_RESUME_ALL, {}, "Resume all paused timelines"},
        {"rate", ACTION_SET_TIMELINE_RATE, on([](TriggerActionData& d) { d.rate = 32768; }),
         "Set rate of Intro to 50%"},
        {"rate 100", ACTION_SET_TIMELINE_RATE, on([](TriggerActionData& d) { d.rate = 65536; }),
         "Set rate of Intro to 100%"},
        {"rate variable", ACTION_SET_TIMELINE_RATE,
         on([](TriggerActionData& d) { d.rateVariable = 2; }), "Set rate of Intro to variable 3"},
        {"relative position", ACTION_SET_TIMELINE_POSITION, on([](TriggerActionData& d) {
             d.positionKind = 1;
             d.positionValue = 16384;
         }),
         "Set position of Intro to 25%"},
        {"position variable", ACTION_SET_TIMELINE_POSITION,
         on([](TriggerActionData& d) { d.positionVariable = 0; }),
         "Set position of Intro to variable 1 (seconds)"},
        {"missing flag", ACTION_SET_TIMELINE_POSITION, on([](TriggerActionData& d) {
             d.positionKind = 2;
             d.positionValue = 9;
         }),
         "Set position of Intro to ???"},
        {"unknown position kind", ACTION_SET_TIMELINE_POSITION,
         on([](TriggerActionData& d) { d.positionKind = 200; }), "Set position of Intro to ???"},
        {"enqueue", ACTION_ENQUEUE_TRIGGER, {}, "Enqueue ???"},
        {"enqueue variable", ACTION_ENQUEUE_TRIGGER,
         [](TriggerActionData& d) {
             d.targetVariable = 1;
             d.testConditions = true;
         },
         "Enqueue trigger number from variable 2 and test conditions"},
        {"quick script", ACTION_RUN_SCRIPT, [](TriggerActionData& d) { d.text = "x = 1"; },
         "Execute Quick Script"},
        {"no script", ACTION_RUN_SCRIPT, {}, "Execute ???"},
        {"reset", ACTION_HARDWARE_RESET, [](TriggerActionData& d) { d.controller = -2; },
         "Reset all controllers"},
        {"start scene", ACTION_START_SCENE, {}, "Start ???"},
        {"scene variable", ACTION_RELEASE_SCENE, [](TriggerActionData& d) { d.targetVariable = 4; },
         "Release scene number from variable 5 in 0s"},
    };
    expectCases(cases, [this](const ActionCase& c) { return describe(c.type, c.fill); });
}

TEST_F(ActionDescriptionTest, FlagPositionAddsTheOffset)
{
    Timeline timeline;
    timeline.setUserObjectId(UserObjectId(2, "Show"));
    timeline.setLength(10000);
    TimelineBuilder::Operations ops;
    const std::uint32_t flag = timeline.addFlag(1230, 0xFFFFFFFF, ops);
    timeline.setFlagName(flag, "Go");
    timeline.options().value9 = 10;
    const std::uint32_t show = add(timeline);
    EXPECT_EQ(describe(ACTION_SET_TIMELINE_POSITION,
                       [&](TriggerActionData& d) {
                           d.target = show;
                           d.positionKind = 2;
                           d.positionValue = std::int32_t(flag);
                       }),
              "Set position of Show to " + formatDuration(1330, 2) + " (Go)");
}

TEST_F(ActionDescriptionTest, IntensityAndColour)
{
    const std::vector<ActionCase> cases = {
        {"level", ACTION_SET_INTENSITY,
         [](TriggerActionData& d) {
             d.targetKind = 2;
             d.target = 3;
             d.level = 50;
             d.fadeTime = 2000;
             d.delay = 1000;
         },
         "Set group 3 to 50% in 2s after 1s delay"},
        {"level unknown", ACTION_SET_INTENSITY,
         [](TriggerActionData& d) {
             d.targetKind = 0;
             d.target = 7;
             d.level = -1;
         },
         "Set fixture 7 to ???"},
        {"level variable", ACTION_INCREASE_INTENSITY,
         [](TriggerActionData& d) {
             d.targetKind = 0;
             d.targetVariable = 0;
             d.level = -1;
             d.levelVariable = 1;
         },
         "Increase fixture from variable 1 by variable 2"},
        {"decrease", ACTION_DECREASE_INTENSITY,
         [](TriggerActionData& d) {
             d.targetKind = 9;
             d.level = -20;
         },
         "Decrease ??? by -20%"},
        {"colour on content target", ACTION_SET_FIXTURE_RGB,
         [](TriggerActionData& d) {
             d.targetKind = 4;
             d.target = 1;
             d.channelMask = 0x0F & ~0x02;
             d.intensity = 255;
             d.red = 10;
             d.blue = 30;
             d.blueVariable = 2;
             d.time = 1500;
         },
         "Set IRGB(255,10,-,variable 3) on "},
        {"colour on group", ACTION_SET_FIXTURE_RGB,
         [](TriggerActionData& d) {
             d.targetKind = 2;
             d.target = 4;
             d.channelMask = 0x1F;
             d.temperature = 9;
             d.time = 2147483647;
             d.timeVariable = 0;
         },
         "Set IRGBT(0,0,0,0,9) on group 4 in time from variable 1 using "},
        {"clear colour", ACTION_CLEAR_FIXTURE_RGB,
         [](TriggerActionData& d) {
             d.targetKind = 2;
             d.target = 1;
             d.time = 250;
         },
         "Clear RGB for group 1 in 0.25s"},
    };
    for (const ActionCase& c : cases)
        EXPECT_TRUE(describe(c.type, c.fill).startsWith(QString::fromUtf8(c.expected)))
            << c.label << ": " << describe(c.type, c.fill).toStdString();
    const QString content = describe(ACTION_SET_FIXTURE_RGB, [](TriggerActionData& d) {
        d.targetKind = 4;
        d.target = 1;
        d.time = 1500;
        d.crossfadePath = 0;
    });
    EXPECT_EQ(content, QStringLiteral("Set IRGB(-,-,-,-) on %1 in all compositions in 1.5s using "
                                      "%2 path")
                           .arg(Archive::contentTargetName(1), Archive::crossfadePathName(0)));
}

TEST_F(ActionDescriptionTest, OutputsAndTexts)
{
    const std::vector<ActionCase> cases = {
        {"text slot", ACTION_SET_TEXT_SLOT,
         [](TriggerActionData& d) {
             d.message = SerialString::fromText("title");
             d.text = "a\nb";
         },
         "Set slot \"title\" to \"a\\nb\""},
        {"empty slot", ACTION_SET_TEXT_SLOT, {}, "Set slot ??? to \"\""},
        {"slot variables", ACTION_SET_TEXT_SLOT,
         [](TriggerActionData& d) {
             d.slotVariable = 0;
             d.valueVariable = 1;
         },
         "Set slot from variable 1 to variable 2"},
        {"timecode bus 112", ACTION_SET_TIMECODE, [](TriggerActionData& d) { d.bus = 112; },
         "Set timecode bus ??? to "},
        {"serial all controllers", ACTION_SERIAL_OUTPUT,
         [](TriggerActionData& d) {
             d.device = RDKey(RDKey::controllerItself, 2);
             d.controller = -2;
             d.message = SerialString::fromText("GO");
         },
         "All controllers send \"GO\" on port 2"},
        {"serial port 0", ACTION_SERIAL_OUTPUT,
         [](TriggerActionData& d) {
             d.device = RDKey(RDKey::controllerItself, 0);
             d.controller = -6;
         },
         "Local controller sends ??? on port ???"},
        {"ethernet", ACTION_ETHERNET_OUTPUT,
         [](TriggerActionData& d) {
             d.message = SerialString::fromText("x");
             d.address = 0x7F000001;
             d.port = 5000;
             d.persistentBus = 0;
         },
         "Sends \"x\" to 127.0.0.1:5000 via UDP and persist as Bus 1"},
        {"ethernet variables", ACTION_ETHERNET_OUTPUT,
         [](TriggerActionData& d) {
             d.addressVariable = 0;
             d.portVariable = 1;
             d.protocol = 1;
         },
         "Sends ??? to (Address from variable 1):(port from variable 2) via TCP"},
        {"digital output", ACTION_DIGITAL_OUTPUT,
         [](TriggerActionData& d) {
             d.device = RDKey(5, 2);
             d.deviceVariable = 1;
             d.output = 255;
             d.state = 7;
         },
         " from variable 2 output ??? is off"},
        {"edmx all buses", ACTION_TOGGLE_EDMX_PASS_THRU,
         [](TriggerActionData& d) { d.enabled = true; },
         "eDMX pass-through for all buses is enabled"},
        {"edmx variable", ACTION_TOGGLE_EDMX_PASS_THRU,
         [](TriggerActionData& d) { d.busVariable = 3; },
         "eDMX pass-through for variable 4 is disabled"},
        {"output kind 0", ACTION_DISABLE_OUTPUT, [](TriggerActionData& d) { d.enabled = true; },
         "Enable ???"},
        {"volume", ACTION_SET_VOLUME,
         [](TriggerActionData& d) {
             d.controller = -2;
             d.volume = -1;
         },
         "Set volume of all controllers to ???%"},
        {"volume variable", ACTION_SET_VOLUME,
         [](TriggerActionData& d) {
             d.controller = -6;
             d.volumeVariable = 0;
         },
         "Set volume of local controller from variable 1"},
        {"cloud alert", ACTION_CLOUD_ALERT,
         [](TriggerActionData& d) {
             d.severity = 9;
             d.messageVariable = 0;
         },
         "Notify the Remote Site with the ??? from variable 1"},
        {"cloud task", ACTION_RUN_CLOUD_TASK, [](TriggerActionData& d) { d.text = "50%1"; },
         "Run task \"50%1\" on the Remote Site"},
        {"rdm", ACTION_START_RDM_POLL, {}, "Start RDM poll"},
        {"rerun", ACTION_CLOUD_RERUN_EVENT, {}, "Rerun the last event on the Remote Site"},
        {"legacy", ACTION_LEGACY_CONTENT_TARGET, {}, "??? - TODO - ???"},
        {"out of range", ACTION_NUM_TYPES, {}, "??? - TODO - ???"},
    };
    for (const ActionCase& c : cases) {
        const QString text = describe(c.type, c.fill);
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.expected)) ||
                    (c.expected[0] == ' ' && text.contains(QString::fromUtf8(c.expected))))
            << c.label << ": " << text.toStdString();
    }
}

TEST_F(ActionDescriptionTest, DaliActions)
{
    const auto macro = [](std::uint8_t kind, std::uint8_t address, std::uint8_t timing) {
        return [=](TriggerActionData& d) {
            d.dali = DaliMacro();
            d.dali.setKind(kind);
            d.dali.setAddress(address);
            d.dali.setDaliTiming(timing);
        };
    };
    EXPECT_EQ(describe(ACTION_RECALL_DALI_SCENE,
                       [&](TriggerActionData& d) {
                           macro(DaliMacro::RecallScene, 0x81, 3)(d);
                           d.dali.setDaliScene(4);
                       }),
              "Recall DALI scene 4 on " + Dali::addressText("%1", 0x81) + " on ??? in 1.4s");
    EXPECT_EQ(describe(ACTION_SET_DALI_LEVEL, macro(5, 0x81, 255)),
              "Set  of " + Dali::addressText("%1", 0x81) + " on ???  using last fade time");
    const QString level = describe(ACTION_SET_DALI_LEVEL, [&](TriggerActionData& d) {
        macro(DaliMacro::DirectLevel, 0x81, 255)(d);
        d.dali.setLevel(50);
        d.daliValueMask = 0x08;
        d.daliFadeTimeVariable = 0;
    });
    EXPECT_TRUE(level.startsWith("Set level of ")) << level.toStdString();
    EXPECT_TRUE(level.endsWith(" to 50 using variable 1 for timing")) << level.toStdString();
    EXPECT_TRUE(describe(ACTION_DALI_COMMAND, macro(10, 0x81, 3)).endsWith(" in 1.4s"));
    EXPECT_TRUE(describe(ACTION_DALI_COMMAND, macro(99, 0x81, 3)).startsWith("Execute '???'"));
    EXPECT_TRUE(describe(ACTION_START_DALI_EMERGENCY_TEST, macro(5, 0x81, 3))
                    .startsWith("Start Duration test on "));
    const QString feedback = describe(ACTION_DALI2_SET_FEEDBACK, [](TriggerActionData& d) {
        d.addressKind = 3;
        d.address = 9;
        d.instanceKind = 253;
        d.instance = 4;
        d.interface = 0xFFFFFFFFu;
    });
    EXPECT_TRUE(feedback.endsWith("' to All addresses/All instances on ???"))
        << feedback.toStdString();
    const QString numbered = describe(ACTION_DALI2_SET_FEEDBACK, [](TriggerActionData& d) {
        d.addressKind = 1;
        d.address = 9;
        d.instanceKind = 32;
        d.instanceVariable = 0;
        d.interface = 0xFFFFFFFFu;
    });
    EXPECT_TRUE(numbered.endsWith("' to Short address 9/Instance number from variable 1 on ???"))
        << numbered.toStdString();
}

TEST_F(ActionDescriptionTest, PanelsAndCorant)
{
    const auto panel = [](std::function<void(TriggerActionData&)> more) {
        return [more](TriggerActionData& d) {
            d.device = RDKey(RDKey::controllerItself, 0);
            d.controller = -6;
            d.message = SerialString::fromText("Fader");
            if (more)
                more(d);
        };
    };
    const RDKey buttonStation(5, 2);
    const auto station = [buttonStation](std::function<void(TriggerActionData&)> more) {
        return [buttonStation, more](TriggerActionData& d) {
            d.device = buttonStation;
            if (more)
                more(d);
        };
    };
    const QString device = deviceKeyText(buttonStation, 0);
    const std::vector<ActionCase> cases = {
        {"led 255", ACTION_SET_HJU_BUTTON_LED, station([](TriggerActionData& d) {
             d.level = 255;
             d.effect = 9;
         }),
         "Set all buttons on {dev} to Ramp Off and set level to 100%"},
        {"led 128 fade", ACTION_SET_HJU_BUTTON_LED, station([](TriggerActionData& d) {
             d.button = 2;
             d.level = 128;
             d.fade = 150;
             d.effect = 10;
             d.setOthersToDefaults = true;
         }),
         "Set button 2 on {dev} to ??? and fade level to 50% in 1.5s and set others "
         "to defaults"},
        {"led 1", ACTION_SET_HJU_BUTTON_LED, station([](TriggerActionData& d) { d.level = 1; }),
         "Set all buttons on {dev} to Off and set level to 0%"},
        {"led no level", ACTION_SET_HJU_BUTTON_LED, station([](TriggerActionData& d) {
             d.fade = 255;
             d.setOthersToDefaults = true;
         }),
         "Set all buttons on {dev} to Off"},
        {"control value", ACTION_SET_WKR_CONTROL_VALUE, panel([](TriggerActionData& d) {
             d.value = -5;
             d.executeChangeTriggers = true;
         }),
         "Set control \"Fader\" value 1 to -5% on local controller and execute change triggers"},
        {"empty state", ACTION_SET_WKR_CONTROL_STATE, panel({}),
         "Set control \"Fader\" state to default on local controller"},
        {"empty caption", ACTION_SET_WKR_CAPTION, panel({}),
         "Set control \"Fader\" caption to \"\" on local controller"},
        {"page variable", ACTION_SET_WKR_PAGE,
         panel([](TriggerActionData& d) { d.pageVariable = 0; }),
         "Change to Page number from variable 1 on local controller"},
        {"brightness", ACTION_SET_SCREEN_BRIGHTNESS, panel([](TriggerActionData& d) {
             d.brightness = 80;
             d.fadeTime = 1500;
         }),
         "Set brightness of local controller to 80% in 1.5s"},
        {"brightness unknown", ACTION_SET_SCREEN_BRIGHTNESS,
         panel([](TriggerActionData& d) { d.fadeVariable = 2; }),
         "Set brightness of local controller to ???% from variable 3"},
        {"lock", ACTION_LOCK_WKR, panel([](TriggerActionData& d) { d.locked = true; }),
         "Lock local controller"},
        {"pressed", ACTION_SET_WKR_BUTTON_PRESSED,
         panel([](TriggerActionData& d) { d.pressed = true; }),
         "Set button \"Fader\" pressed on local controller"},
        {"corant group", ACTION_CORANT_ACTION,
         [](TriggerActionData& d) {
             d.command = 0x8005;
             d.number = 3;
             d.space = 1;
             d.level = 0;
             d.time = 1500;
         },
         "Group 3 in space 1 to 0 in 1.5s"},
        {"corant deactivate", ACTION_CORANT_ACTION,
         [](TriggerActionData& d) {
             d.command = 0x8002;
             d.number = 3;
             d.spaceVariable = 0;
         },
         "Dectivate LTP preset 3 in space from variable 1"},
        {"corant unknown", ACTION_CORANT_ACTION, [](TriggerActionData& d) { d.command = 0x800D; },
         ""},
    };
    expectCases(
        cases, [this](const ActionCase& c) { return describe(c.type, c.fill); }, device);
}

TEST_F(ActionDescriptionTest, ContentTargets)
{
    EXPECT_EQ(describe(ACTION_TRANSITION_CONTENT_TARGET,
                       [](TriggerActionData& d) {
                           d.contentTarget = 253;
                           d.composition = 2;
                           d.property = 2;
                           d.propertyValue = -20;
                           d.fadeTime = 1000;
                       }),
              "Set X Position of adjustment number 2 to -20 in 1s");
    EXPECT_EQ(describe(ACTION_SET_CONTENT_TARGET_BLUR,
                       [](TriggerActionData& d) {
                           d.contentTarget = 1;
                           d.radiusVariable = 0;
                           d.delay = 500;
                       }),
              QStringLiteral("Set blur of %1 in all compositions to blur radius from variable 1 "
                             "after 0.5s delay")
                  .arg(Archive::contentTargetName(1)));
}

TEST_F(ActionDescriptionTest, NamesHoldingPlaceholdersStayVerbatim)
{
    const std::uint32_t odd = addTimeline(1, "50%1");
    const std::uint32_t group = addPlaybackGroup(2, "G%2");
    EXPECT_EQ(describe(ACTION_RELEASE_TIMELINE,
                       [odd](TriggerActionData& d) {
                           d.target = odd;
                           d.fadeTime = 250;
                       }),
              "Release 50%1 in 2.5s");
    EXPECT_EQ(describe(ACTION_START_TIMELINE,
                       [odd, group](TriggerActionData& d) {
                           d.target = odd;
                           d.releaseFirst = true;
                           d.releaseFlags = 0x05;
                           d.releaseGroup = std::int32_t(group);
                       }),
              "Release all timelines in G%2 in 0s and then start 50%1");
}

TEST_F(ActionDescriptionTest, NoActionNoText)
{
    EXPECT_EQ(describeTriggerAction(12345, 0), "");
    const std::uint32_t timeline = addTimeline(1, "Intro");
    EXPECT_EQ(describeTriggerAction(timeline, 0), "") << "a timeline id names no action";
}

TEST_F(ActionDescriptionTest, ExtremesNeverFail)
{
    for (std::int32_t type = -1; type <= ACTION_NUM_TYPES; ++type) {
        if (type == ACTION_IO_MODULE)
            continue;
        const QString text = describe(type, [](TriggerActionData& d) {
            d.target = 0xFFFFFFFFu;
            d.targetKind = 255;
            d.level = -1;
            d.fadeTime = d.delay = d.time = 2147483647;
            d.rate = 0xFFFFFFFFu;
            d.positionKind = 255;
            d.bus = 0xFFFFFFFFu;
            d.output = d.state = d.effect = d.fade = 255;
            d.button = 255;
            d.command = 0xFFFF;
            d.addressKind = -1;
            d.instanceKind = 255;
            d.interface = 0xFFFFFFFFu;
            d.outputKind = 0xFFFF;
            d.logLevel = 255;
            d.severity = 255;
            d.property = 0xFFFF;
            d.contentTarget = 255;
            d.dali.setKind(255);
        });
        (void)text;
    }
    SUCCEED();
}

class ActionIoAccess : public IoModuleTriggerAccess
{
public:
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
        requests.emplace_back(arrayId, objectId);
        hadData = data != nullptr;
        return QStringLiteral("Module acts");
    }

    std::vector<std::pair<std::uint32_t, std::uint32_t>> requests;
    bool hadData = false;
};

TEST_F(ActionDescriptionTest, IoModuleActionsAskTheRuntime)
{
    EXPECT_EQ(describe(ACTION_IO_MODULE), "");
    ActionIoAccess access;
    manager().setIoModuleTriggerAccess(&access);
    TriggerActionData data = actionOf(ACTION_IO_MODULE);
    const Archive::ObjectId id = addAction(data);
    EXPECT_EQ(describeTriggerAction(id, 0), "Module acts");
    ASSERT_EQ(access.requests.size(), 1u);
    EXPECT_EQ(access.requests[0], std::make_pair(18u, std::uint32_t(id)));
    EXPECT_TRUE(access.hadData);
}

} // namespace
