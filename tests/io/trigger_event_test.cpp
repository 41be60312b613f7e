#include "trigger_test_support.h"

#include "io/io_module_trigger_access.h"

#include "model/io_m_instance.h"
#include "model/io_module.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace TriggerTest;

class TriggerEventTest : public TriggerDatabaseTest
{
};

TEST_F(TriggerEventTest, DefaultsAndTheConstructorForATrigger)
{
    const TriggerEvent event;
    EXPECT_EQ(event.type, 42);
    EXPECT_EQ(event.time, INT64_MAX);
    EXPECT_EQ(event.sourceKind, 100);
    EXPECT_EQ(event.sourceNumber, 1);
    EXPECT_EQ(event.read<std::int32_t>(0), -1);
    EXPECT_EQ(event.flags, 0xDFFF);
    EXPECT_TRUE(event.variables.empty());
    EXPECT_TRUE(event.texts.empty());

    const Archive::ObjectId timelineTrigger = addTrigger(4, dataOf(TRIGGER_TIMELINE_START));
    struct Row
    {
        int id;
        bool testConditions, propagate;
        std::int32_t type;
        std::uint16_t flags;
    };
    const Row rows[] = {
        {-3, false, false, TRIGGER_IO_MODULE, 0x3FFF},
        {-2, true, false, TRIGGER_RESERVED, 0x7FFF},
        {static_cast<int>(timelineTrigger), false, true, TRIGGER_TIMELINE_START, 0xBFFF},
        {static_cast<int>(timelineTrigger), true, true, TRIGGER_TIMELINE_START, 0xFFFF},
        // No such trigger: no type.
        {1500, true, true, TRIGGER_NUM_TYPES, 0xFFFF},
    };
    for (const Row& row : rows) {
        const TriggerEvent targeted(row.id, row.testConditions, row.propagate);
        EXPECT_EQ(targeted.type, row.type) << row.id;
        EXPECT_EQ(targeted.flags, row.flags) << row.id;
        EXPECT_EQ(targeted.triggerId(), row.id);
        EXPECT_TRUE(targeted.targeted());
        EXPECT_EQ(targeted.time, INT64_MAX);
    }
}

TEST_F(TriggerEventTest, ReleasedChunksAreReusedFirstAndPayloadAccessStaysInside)
{
    TriggerEvent* first = TriggerEvent::allocate();
    TriggerEvent* second = TriggerEvent::allocate();
    EXPECT_NE(first, second);
    TriggerEvent::release(first);
    TriggerEvent* again = TriggerEvent::allocate();
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->type, 42);
    // Reads past the payload's end give zero, writes do nothing.
    again->write<std::uint32_t>(1030, 0xAABBCCDDu);
    EXPECT_EQ(again->read<std::uint32_t>(1030), 0u);
    again->write<std::uint16_t>(1030, 0x1234);
    EXPECT_EQ(again->read<std::uint16_t>(1030), 0x1234);
    EXPECT_EQ(again->read<std::uint8_t>(1032), 0);
    TriggerEvent::release(again);
    TriggerEvent::release(second);
}

TEST_F(TriggerEventTest, MergeRule)
{
    TriggerEvent sliderA;
    sliderA.type = TRIGGER_WKR_SLIDER_MOVE;
    sliderA.texts = {QByteArray("Fader 1")};
    sliderA.write<std::int32_t>(0, 10);
    sliderA.write<std::int32_t>(4, 20);
    sliderA.time = 100;
    TriggerEvent sliderB = sliderA;
    sliderB.write<std::int32_t>(0, 11);
    sliderB.write<std::int32_t>(4, 21);
    sliderB.time = 200;
    TriggerEvent otherControl = sliderB;
    otherControl.texts = {QByteArray("Fader 2")};
    EXPECT_FALSE(TriggerEvent::mergeInto(sliderA, otherControl));
    EXPECT_EQ(sliderA.read<std::int32_t>(0), 10);
    EXPECT_TRUE(TriggerEvent::mergeInto(sliderA, sliderB));
    EXPECT_EQ(sliderA.read<std::int32_t>(0), 11);
    EXPECT_EQ(sliderA.read<std::int32_t>(4), 21);
    EXPECT_EQ(sliderA.time, 200);

    TriggerEvent colourA;
    colourA.type = TRIGGER_WKR_COLOUR_CHANGE;
    colourA.texts = {QByteArray("Wheel")};
    TriggerEvent colourB = colourA;
    colourB.write<std::uint8_t>(0, 1);
    colourB.write<std::uint8_t>(1, 2);
    colourB.write<std::uint8_t>(2, 3);
    colourB.write<std::uint8_t>(3, 9);
    colourB.time = 7;
    EXPECT_TRUE(TriggerEvent::mergeInto(colourA, colourB));
    EXPECT_EQ(colourA.read<std::uint32_t>(0), 0xFF030201u);
    EXPECT_EQ(colourA.time, 7);

    TriggerEvent dmxA;
    dmxA.type = TRIGGER_DMX_INPUT;
    dmxA.time = 5;
    TriggerEvent dmxB = dmxA;
    dmxB.time = 6;
    EXPECT_TRUE(TriggerEvent::mergeInto(dmxA, dmxB));
    EXPECT_EQ(dmxA.time, 5);
    dmxB.sourceNumber = 2;
    EXPECT_FALSE(TriggerEvent::mergeInto(dmxA, dmxB));
    dmxB.sourceNumber = 1;
    dmxB.setSourceSelector(3);
    EXPECT_FALSE(TriggerEvent::mergeInto(dmxA, dmxB));

    // Types above 24 never merge, other types up to 24 neither.
    for (std::int32_t type : {TRIGGER_STARTUP, TRIGGER_TIMELINE_START, TRIGGER_SCENE_STARTED,
                              TRIGGER_IO_MODULE, TRIGGER_WKR_PAGE_CHANGE}) {
        TriggerEvent a;
        a.type = type;
        const TriggerEvent b = a;
        EXPECT_FALSE(TriggerEvent::mergeInto(a, b)) << type;
    }
}

TEST_F(TriggerEventTest, StartupTimelineAndSceneMatches)
{
    TriggerEvent startup;
    startup.type = TRIGGER_STARTUP;
    EXPECT_TRUE(TriggerEvent::matches(startup, dataOf(TRIGGER_STARTUP), 1));
    EXPECT_EQ(triggerLines(), (std::vector<LoggedLine>{{5, 4, "Trigger 1 (Startup): Matched"}}));

    const Archive::ObjectId lobby = addPlaybackGroup(1, QStringLiteral("Lobby"));
    const Archive::ObjectId intro = addTimeline(7, QStringLiteral("Intro"), lobby);
    for (std::int32_t type :
         {TRIGGER_TIMELINE_START, TRIGGER_TIMELINE_END, TRIGGER_TIMELINE_RELEASED}) {
        TriggerEvent event;
        event.type = type;
        event.setObjectId(static_cast<std::int32_t>(intro));
        event.setLoop(true);
        TriggerData any = dataOf(type);
        EXPECT_TRUE(TriggerEvent::matches(event, any, 3)) << type;
        EXPECT_EQ(event.variables, std::vector<ScriptApi::Variant>{intVar(7)});
        any.ignoreLoops = true;
        EXPECT_FALSE(TriggerEvent::matches(event, any, 3)) << type;
        EXPECT_TRUE(event.variables.empty());
        event.setLoop(false);
        EXPECT_TRUE(TriggerEvent::matches(event, any, 3)) << type;
        TriggerData otherGroup = dataOf(type);
        otherGroup.group = lobby + 1;
        EXPECT_FALSE(TriggerEvent::matches(event, otherGroup, 3));
        TriggerData named = dataOf(type);
        named.timeline = intro;
        EXPECT_TRUE(TriggerEvent::matches(event, named, 3));
        EXPECT_TRUE(event.variables.empty());
        named.timeline = intro + 1;
        EXPECT_FALSE(TriggerEvent::matches(event, named, 3));
    }
    const std::vector<LoggedLine> lines = triggerLines();
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], (LoggedLine{5, 4, "Trigger 3 (Timeline Start): Matched"}));
    EXPECT_EQ(lines[3], (LoggedLine{5, 4, "Trigger 3 (Timeline End): Matched"}));
    EXPECT_EQ(lines[6], (LoggedLine{5, 4, "Trigger 3 (Timeline Release): Matched"}));

    StaticScene scene;
    scene.setUserObjectId(UserObjectId(12, QStringLiteral("Warm")));
    const Archive::ObjectId warm = add(scene);
    TriggerEvent started;
    started.type = TRIGGER_SCENE_STARTED;
    started.setObjectId(static_cast<std::int32_t>(warm));
    EXPECT_TRUE(TriggerEvent::matches(started, dataOf(TRIGGER_SCENE_STARTED), 2));
    EXPECT_EQ(started.variables, std::vector<ScriptApi::Variant>{intVar(12)});
    started.type = TRIGGER_SCENE_RELEASED;
    TriggerData other = dataOf(TRIGGER_SCENE_RELEASED);
    other.scene = warm + 1;
    EXPECT_FALSE(TriggerEvent::matches(started, other, 2));
    other.scene = warm;
    EXPECT_TRUE(TriggerEvent::matches(started, other, 2));
    EXPECT_EQ(triggerLines(),
              (std::vector<LoggedLine>{{5, 4, "Trigger 2 (Scene Started): Matched"},
                                       {5, 4, "Trigger 2 (Scene Release): Matched"}}));
}

TEST_F(TriggerEventTest, FlagMatchesAndCaptures)
{
    Timeline timeline;
    timeline.setUserObjectId(UserObjectId(9, QStringLiteral("Show")));
    timeline.setFlagName(3, QStringLiteral("Drop"));
    const Archive::ObjectId show = add(timeline);
    TriggerEvent flag;
    flag.type = TRIGGER_FLAG;
    flag.setObjectId(static_cast<std::int32_t>(show));
    flag.setFlagId(3);

    // Any timeline with a specific flag: any flag matches, only the number is captured.
    TriggerData anyTimeline = dataOf(TRIGGER_FLAG);
    anyTimeline.flag = 8;
    EXPECT_TRUE(TriggerEvent::matches(flag, anyTimeline, 1));
    EXPECT_EQ(flag.variables, std::vector<ScriptApi::Variant>{intVar(9)});
    // Any flag: number, flag time (missing flag: 0x7FFFFFFF) and name.
    EXPECT_TRUE(TriggerEvent::matches(flag, dataOf(TRIGGER_FLAG), 1));
    EXPECT_EQ(flag.variables,
              (std::vector<ScriptApi::Variant>{intVar(9), intVar(0x7FFFFFFF), textVar("Drop")}));
    TriggerData named = dataOf(TRIGGER_FLAG);
    named.timeline = show;
    named.flag = 4;
    EXPECT_FALSE(TriggerEvent::matches(flag, named, 1));
    named.flag = 3;
    EXPECT_TRUE(TriggerEvent::matches(flag, named, 1));
    EXPECT_TRUE(flag.variables.empty());
    EXPECT_EQ(triggerLines().size(), 3u);
}

TEST_F(TriggerEventTest, StatesControllersAndTypesThatNeverMatch)
{
    TriggerEvent online;
    online.type = TRIGGER_CONTROLLER_ONLINE;
    online.write<std::uint32_t>(0, 12345);
    TriggerData any = dataOf(TRIGGER_CONTROLLER_ONLINE);
    any.serial = 0;
    EXPECT_TRUE(TriggerEvent::matches(online, any, 6));
    EXPECT_EQ(online.variables, std::vector<ScriptApi::Variant>{intVar(12345, 99999)});
    EXPECT_EQ(online.variables[0].getRange(), 99999);
    any.serial = 100000;
    EXPECT_TRUE(TriggerEvent::matches(online, any, 6));
    any.serial = 12344;
    EXPECT_FALSE(TriggerEvent::matches(online, any, 6));
    any.serial = 12345;
    EXPECT_TRUE(TriggerEvent::matches(online, any, 6));
    EXPECT_TRUE(online.variables.empty());
    online.type = TRIGGER_CONTROLLER_OFFLINE;
    EXPECT_TRUE(TriggerEvent::matches(online, any, 6));
    const std::vector<LoggedLine> lines = triggerLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], (LoggedLine{5, 2, "Trigger 6 (Controller online): 12345"}));
    EXPECT_EQ(lines[3], (LoggedLine{5, 2, "Trigger 6 (Controller offline): 12345"}));

    TriggerEvent input;
    input.type = TRIGGER_DMX_INPUT_STATE;
    input.write<std::uint8_t>(0, 1);
    TriggerData detected = dataOf(TRIGGER_DMX_INPUT_STATE);
    detected.detected = true;
    EXPECT_TRUE(TriggerEvent::matches(input, detected, 2));
    input.write<std::uint8_t>(0, 0);
    EXPECT_FALSE(TriggerEvent::matches(input, detected, 2));
    TriggerEvent cloud;
    cloud.type = TRIGGER_CLOUD_CONNECTION_STATE;
    cloud.write<std::uint8_t>(0, 0);
    EXPECT_TRUE(TriggerEvent::matches(cloud, dataOf(TRIGGER_CLOUD_CONNECTION_STATE), 2));
    EXPECT_EQ(triggerLines(),
              (std::vector<LoggedLine>{
                  {5, 4, "Trigger 2 (DMX Input State): Input detected"},
                  {5, 4, "Trigger 2 (Remote Site Connection State): Remote Site disconnected"}}));

    // Realtime events and the types handled elsewhere match nothing here.
    for (std::int32_t type : {1, 6, 7, 8, 9, 13, 23, 30, 34, 39, 41, 42}) {
        TriggerEvent event;
        event.type = type;
        TriggerData data = dataOf(type < 42 ? type : 6);
        data.timeMask.setTime(-1, -1, -1);
        EXPECT_FALSE(TriggerEvent::matches(event, data, 1)) << type;
    }
    EXPECT_TRUE(triggerLines().empty());
}

class RecordingIoAccess : public IoModuleTriggerAccess
{
public:
    bool match(std::int32_t instanceId, std::int32_t matchId, const TriggerData&,
               std::vector<ScriptApi::Variant>& variables) override
    {
        matches.push_back({instanceId, matchId});
        variables.push_back(intVar(77));
        return answer;
    }
    bool testCondition(const IoMTriggerData&, const TriggerEvent&, bool negate) override
    {
        return conditionAnswer;
    }
    void performAction(const IoMTriggerData&, const TriggerEvent&) override {}
    void broadcast(const std::vector<ScriptApi::Variant>& variables) override
    {
        broadcasts.push_back(variables);
    }
    void clearMatchData(std::int32_t instanceId, std::int32_t matchId,
                        std::uint16_t templateIndex) override
    {
        cleared.push_back({instanceId, matchId, templateIndex});
    }
    QString getTriggerConditionActionDescription(std::uint32_t, std::uint32_t,
                                                 const std::shared_ptr<IoMTriggerData>&) override
    {
        return QString();
    }

    bool answer = true;
    bool conditionAnswer = true;
    std::vector<std::pair<std::int32_t, std::int32_t>> matches;
    std::vector<std::vector<ScriptApi::Variant>> broadcasts;
    std::vector<std::array<std::int32_t, 3>> cleared;
};

TEST_F(TriggerEventTest, IoModuleMatchesAskTheRuntime)
{
    IoModule module;
    module.configuration().setTriggersCanMatchAnyInstance(true);
    const Archive::ObjectId moduleId = add(module);
    IoMInstance instance;
    instance.setModuleId(moduleId);
    const Archive::ObjectId instanceId = add(instance);

    TriggerEvent event;
    event.type = TRIGGER_IO_MODULE;
    event.setIoModuleEvent(5, static_cast<std::int32_t>(instanceId), 900);
    TriggerData data = dataOf(TRIGGER_IO_MODULE);
    data.ioModuleData()->typeId = 5;
    // No runtime: no match.
    EXPECT_FALSE(TriggerEvent::matches(event, data, 8));
    RecordingIoAccess access;
    manager().setIoModuleTriggerAccess(&access);
    EXPECT_TRUE(TriggerEvent::matches(event, data, 8));
    EXPECT_EQ(event.variables, std::vector<ScriptApi::Variant>{intVar(77)});
    EXPECT_EQ(access.matches, (std::vector<std::pair<std::int32_t, std::int32_t>>{
                                  {std::int32_t(instanceId), 900}}));
    EXPECT_EQ(triggerLines(), (std::vector<LoggedLine>{{5, 5, "Trigger 8 (IO Module): Matched"}}));

    data.ioModuleData()->typeId = 6;
    EXPECT_FALSE(TriggerEvent::matches(event, data, 8));
    data.ioModuleData()->typeId = 5;
    data.ioModuleData()->instanceId = instanceId + 1;
    EXPECT_FALSE(TriggerEvent::matches(event, data, 8));
    // Any instance needs an existing instance whose module allows it.
    data.ioModuleData()->instanceId = IoMTriggerData::anyInstance;
    event.setIoModuleEvent(5, static_cast<std::int32_t>(instanceId) + 3, 900);
    EXPECT_FALSE(TriggerEvent::matches(event, data, 8));
    EXPECT_EQ(access.matches.size(), 1u);
}

} // namespace
