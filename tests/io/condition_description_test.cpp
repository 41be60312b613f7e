#include "io/condition_description.h"

#include "io/io_module_trigger_access.h"
#include "trigger_test_support.h"

#include "model/object_display_names.h"
#include "model/time_pattern_text.h"
#include "model/trigger_condition_type.h"
#include "model/trigger_type.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using TriggerTest::TriggerDatabaseTest;

class ConditionDescriptionTest : public TriggerDatabaseTest
{
protected:
    void SetUp() override
    {
        TriggerDatabaseTest::SetUp();
        TriggerData data = dataOf(TRIGGER_STARTUP);
        data.evaluationScope = CONTROLLER_LOCAL;
        owner = addTrigger(0, data);
    }

    // Plain and negated description of a condition of the owning trigger (or of none).
    QString describe(std::int32_t type, bool negate,
                     const std::function<void(TriggerConditionData&)>& fill = {}, bool owned = true)
    {
        TriggerConditionData data;
        data.setType(type);
        data.timeline = data.group = data.scene = data.script = 0xFFFFFFFFu;
        if (fill)
            fill(data);
        TriggerCondition condition;
        condition.setData(data);
        condition.setNegate(negate);
        condition.setTriggerId(owned ? owner : 0xFFFFFFFFu);
        return conditionDescription(add(condition), 0);
    }

    Archive::ObjectId owner = Archive::INVALID_OBJECT;
};

struct ConditionDescriptionCase
{
    const char* label;
    std::int32_t type;
    std::function<void(TriggerConditionData&)> fill;
    const char* plain;
    const char* negated;
};

TEST_F(ConditionDescriptionTest, PlainAndNegatedTexts)
{
    const auto controllerItself = [](TriggerConditionData& d) {
        d.device = RDKey(RDKey::controllerItself, 0);
    };
    const ConditionDescriptionCase cases[] = {
        {"any timeline running",
         CONDITION_TIMELINE_RUNNING,
         {},
         "Any timeline in group ??? is running on local controller",
         "No timeline in group ??? is running on local controller"},
        {"holding", CONDITION_TIMELINE_RUNNING,
         [](TriggerConditionData& d) { d.orHoldingAtEnd = true; },
         "Any timeline in group ??? is running or holding at end on local controller",
         "No timeline in group ??? is running or holding at end on local controller"},
        {"on stage",
         CONDITION_TIMELINE_ONSTAGE,
         {},
         "Any timeline in group ??? is on stage on local controller",
         "No timeline in group ??? is on stage on local controller"},
        {"realtime 3", CONDITION_REALTIME, [](TriggerConditionData& d) { d.comparison = 3; }, "",
         ""},
        {"astronomical", CONDITION_ASTRONOMICAL,
         [](TriggerConditionData& d) {
             d.startEvent = 1;
             d.startOffset = -20;
             d.endEvent = 2;
             d.endHour = 23;
             d.endMinute = 30;
         },
         "Between sunset -20 mins and 23:30 on local controller",
         "Not between sunset -20 mins and 23:30 on local controller"},
        {"lunar", CONDITION_LUNAR,
         [](TriggerConditionData& d) {
             d.startEvent = 0;
             d.endEvent = 2;
         },
         "Between new moon and full moon on local controller",
         "Not between new moon and full moon on local controller"},
        {"no script",
         CONDITION_SCRIPT,
         {},
         "Execute ??? on local controller",
         "Execute ??? on local controller"},
        {"quick script", CONDITION_SCRIPT,
         [](TriggerConditionData& d) { d.text = QStringLiteral("return true"); },
         "Quick Script returns true on local controller",
         "Quick Script returns false on local controller"},
        {"digital input", CONDITION_DIGITAL_INPUT,
         [&](TriggerConditionData& d) {
             controllerItself(d);
             d.input = 4;
             d.state = 1;
         },
         "Local controller input 5 is high", "Local controller input 5 is not high"},
        {"digital input 255", CONDITION_DIGITAL_INPUT,
         [&](TriggerConditionData& d) {
             controllerItself(d);
             d.input = 255;
             d.state = 7;
         },
         "Local controller input ??? is low", "Local controller input ??? is not low"},
        {"word of eight", CONDITION_DIGITAL_WORD,
         [&](TriggerConditionData& d) {
             controllerItself(d);
             d.values = 0x81;
             d.anyMask = 0x02;
             d.captureMask = 10;
         },
         "Local controller inputs match High,Low,Low,Low,Low,Low,Any,High with capture mask 0x0a",
         "Local controller inputs don't match High,Low,Low,Low,Low,Low,Any,High with capture mask "
         "0x0a"},
        {"analog", CONDITION_ANALOG_INPUT,
         [&](TriggerConditionData& d) {
             controllerItself(d);
             d.low = 5;
             d.high = 95;
         },
         "Local controller input 1 is in range [5%, 95%]",
         "Local controller input 1 is not in range [5%, 95%]"},
        {"dmx", CONDITION_DMX_INPUT,
         [](TriggerConditionData& d) {
             d.channel = 9;
             d.low = 1;
             d.high = 2;
         },
         "Channel 10 is in range [1, 2] on local controller",
         "Channel 10 is not in range [1, 2] on local controller"},
        {"edmx any",
         CONDITION_EDMX_PASS_THRU_DETECTED,
         {},
         "eDMX detected for any bus on local controller",
         "eDMX not detected for any bus on local controller"},
        {"edmx bus", CONDITION_EDMX_PASS_THRU_DETECTED, [](TriggerConditionData& d) { d.bus = 4; },
         "eDMX detected on bus 4 on local controller",
         "eDMX not detected on bus 4 on local controller"},
        {"edmx variable", CONDITION_EDMX_PASS_THRU_DETECTED,
         [](TriggerConditionData& d) {
             d.bus = 4;
             d.busVariable = 0;
         },
         "eDMX detected on variable 1 on local controller",
         "eDMX not detected on variable 1 on local controller"},
        {"bus power 0", CONDITION_DALI_BUS_POWER,
         [](TriggerConditionData& d) { d.interface = 0xFFFFFFFFu; },
         "??? reports no power on local controller", "??? reports has power on local controller"},
        {"bus power 2", CONDITION_DALI_BUS_POWER,
         [](TriggerConditionData& d) {
             d.interface = 0xFFFFFFFFu;
             d.powerState = 2;
         },
         "??? reports correct power on local controller",
         "??? reports not correct power on local controller"},
        {"bus power 3", CONDITION_DALI_BUS_POWER,
         [](TriggerConditionData& d) {
             d.interface = 0xFFFFFFFFu;
             d.powerState = 3;
         },
         "??? reports no power on local controller", ""},
        {"lamp error 0", CONDITION_DALI_BALLAST_ERRORS,
         [](TriggerConditionData& d) {
             d.dali.setInterface(255);
             d.dali.setAddress(0xFF);
         },
         "No lamp error on any fixtures on ??? on local controller",
         "Lamp error on any fixtures on ??? on local controller"},
        {"lamp error 1", CONDITION_DALI_BALLAST_ERRORS,
         [](TriggerConditionData& d) {
             d.dali.setInterface(255);
             d.dali.setAddress(0xFF);
             d.errorCode = 1;
         },
         "Lamp error on any fixtures on ??? on local controller",
         "No lamp error on any fixtures on ??? on local controller"},
        {"emergency circuit", CONDITION_DALI_BALLAST_ERRORS,
         [](TriggerConditionData& d) {
             d.dali.setInterface(255);
             d.dali.setAddress(0xFF);
             d.emergency = true;
             d.errorCode = 4;
         },
         "Circuit error on any fixtures on ??? on local controller",
         "No circuit error on any fixtures on ??? on local controller"},
        {"emergency 3", CONDITION_DALI_BALLAST_ERRORS,
         [](TriggerConditionData& d) {
             d.dali.setInterface(255);
             d.dali.setAddress(0xFF);
             d.emergency = true;
             d.errorCode = 3;
         },
         "??? on any fixtures on ??? on local controller",
         "??? on any fixtures on ??? on local controller"},
        {"any scene",
         CONDITION_SCENE_ONSTAGE,
         {},
         "Any scene on group ??? is on stage on local controller",
         "No scene on group ??? is on stage on local controller"},
        {"live video",
         CONDITION_LIVE_VIDEO_SIGNAL,
         {},
         "Live video signal detected on local controller",
         "Live video signal not detected on local controller"},
        {"output 0", CONDITION_DISABLE_OUTPUT, {}, "??? output enabled", "??? output disabled"},
        {"dmx state",
         CONDITION_DMX_INPUT_STATE,
         {},
         "DMX input detected on local controller",
         "DMX input not detected on local controller"},
        {"cloud",
         CONDITION_CLOUD_CONNECTION_STATE,
         {},
         "Remote Site disconnected on local controller",
         "Remote Site connected on local controller"},
        {"wkr button", CONDITION_WKR_BUTTON_PRESSED,
         [](TriggerConditionData& d) { d.message = SerialString::fromText(QStringLiteral("Go")); },
         "Button \"Go\" is pressed on any device on local controller",
         "Button \"Go\" is not pressed on any device on local controller"},
        {"controller online", CONDITION_CONTROLLER_ONLINE,
         [](TriggerConditionData& d) { d.serial = 5; }, "Controller 5 is online",
         "Controller 5 is not online"},
        {"no type", CONDITION_NUM_TYPES, {}, "??? - TODO - ???", "??? - TODO - ???"},
        {"type -1", -1, {}, "??? - TODO - ???", "??? - TODO - ???"},
    };
    for (const ConditionDescriptionCase& c : cases) {
        EXPECT_EQ(describe(c.type, false, c.fill), QString::fromUtf8(c.plain)) << c.label;
        EXPECT_EQ(describe(c.type, true, c.fill), QString::fromUtf8(c.negated)) << c.label;
    }
}

TEST_F(ConditionDescriptionTest, RealtimeComparisons)
{
    const QString when = timePatternText(DateTimeMask());
    for (std::uint8_t comparison : {0, 1, 2}) {
        static const char* const plain[] = {"Before %1 on %2", "After %1 on %2", "At %1 on %2"};
        static const char* const negated[] = {"Not before %1 on %2", "Not after %1 on %2",
                                              "Not at %1 on %2"};
        const auto fill = [&](TriggerConditionData& d) { d.comparison = comparison; };
        EXPECT_EQ(describe(CONDITION_REALTIME, false, fill),
                  QString::fromLatin1(plain[comparison]).arg(when, "local controller"));
        EXPECT_EQ(describe(CONDITION_REALTIME, true, fill),
                  QString::fromLatin1(negated[comparison]).arg(when, "local controller"));
    }
}

TEST_F(ConditionDescriptionTest, DevicesAndButtons)
{
    const RDKey panel(102, 1);
    const QString name = deviceKeyText(panel, 0);
    const auto word = [&](TriggerConditionData& d) {
        d.device = panel;
        d.values = 0x05;
        d.captureMask = 0xFA;
    };
    EXPECT_EQ(describe(CONDITION_DIGITAL_WORD, false, word),
              name + " inputs match Low,High,Low,High with capture mask 0xa");
    const auto button = [&](TriggerConditionData& d) {
        d.device = panel;
        d.button = 2;
        d.state = 1;
    };
    EXPECT_EQ(describe(CONDITION_HJU_BUTTON, true, button), "Button 2 on " + name + " is not up");
    EXPECT_EQ(describe(CONDITION_HJU_BUTTON, false, button), "Button 2 on " + name + " is up");
    EXPECT_EQ(
        describe(CONDITION_HJU_BUTTON, false, [&](TriggerConditionData& d) { d.device = panel; }),
        "Button ??? on " + name + " is down");
    EXPECT_EQ(describe(CONDITION_REMOTE_DEVICE_ONLINE, true,
                       [&](TriggerConditionData& d) { d.device = panel; }),
              name + " is not online on local controller");
}

TEST_F(ConditionDescriptionTest, NamedObjectsStayVerbatim)
{
    const auto timeline = addTimeline(1, QStringLiteral("%2"));
    const auto group = addPlaybackGroup(3, QStringLiteral("%1 hall"));
    EXPECT_EQ(describe(CONDITION_TIMELINE_RUNNING, true,
                       [&](TriggerConditionData& d) { d.timeline = timeline; }),
              "%2 is not running on local controller");
    EXPECT_EQ(describe(CONDITION_TIMELINE_ONSTAGE, false,
                       [&](TriggerConditionData& d) { d.group = group; }),
              "Any timeline in group %1 hall is on stage on local controller");
    EXPECT_EQ(
        describe(CONDITION_SCENE_ONSTAGE, true, [&](TriggerConditionData& d) { d.group = group; }),
        "No scene on group %1 hall is on stage on local controller");
}

TEST_F(ConditionDescriptionTest, WithoutTheirTriggerTheScopeIsUnknown)
{
    EXPECT_EQ(describe(CONDITION_DMX_INPUT_STATE, false, {}, false), "DMX input detected on ???");
    EXPECT_EQ(describe(CONDITION_WKR_BUTTON_PRESSED, false, {}, false),
              "Button ??? is pressed on any device on ???");
    EXPECT_EQ(conditionDescription(98765, 0), "");
}

TEST_F(ConditionDescriptionTest, ExtremeParametersNeverFail)
{
    for (std::int32_t type = -1; type <= CONDITION_NUM_TYPES + 1; ++type) {
        for (bool negate : {false, true}) {
            describe(type, negate, [](TriggerConditionData& d) {
                d.device = RDKey(255, 255);
                d.timeline = d.group = d.scene = d.script = 999;
                d.comparison = d.startEvent = d.endEvent = d.startHour = d.endMinute = 255;
                d.startOffset = d.endOffset = -32768;
                d.input = d.state = d.button = d.values = d.anyMask = d.captureMask = 255;
                d.low = d.high = 255;
                d.channel = 0xFFFF;
                d.bus = 0xFFFFFFFFu;
                d.busVariable = 0xFFFE;
                d.interface = 0x7FFFFFFF;
                d.powerState = d.errorCode = 255;
                d.output = 0xFFFF;
                d.serial = 0xFFFFFFFFu;
                d.dali.setInterface(7);
                d.dali.setAddress(0x3F);
                d.addressVariable = 0xFFFE;
            });
        }
    }
}

class ConditionIoAccess : public IoModuleTriggerAccess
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
    QString getTriggerConditionActionDescription(std::uint32_t arrayId, std::uint32_t objectId,
                                                 const std::shared_ptr<IoMTriggerData>&) override
    {
        requests.emplace_back(arrayId, objectId);
        return QStringLiteral("Module holds");
    }

    std::vector<std::pair<std::uint32_t, std::uint32_t>> requests;
};

TEST_F(ConditionDescriptionTest, IoModuleConditionsAskTheRuntime)
{
    EXPECT_EQ(describe(CONDITION_IO_MODULE, false), "");
    ConditionIoAccess access;
    manager().setIoModuleTriggerAccess(&access);
    EXPECT_EQ(describe(CONDITION_IO_MODULE, true), "Module holds");
    ASSERT_EQ(access.requests.size(), 1u);
    EXPECT_EQ(access.requests[0].first, 17u);
}

} // namespace
