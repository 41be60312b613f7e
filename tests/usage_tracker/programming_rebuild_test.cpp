// The programming steps of the activation rebuild: timelines with their elements, and the
// triggers, conditions and actions by their type tables with the trigger-variables switch.
#include "looks_support.h"

#include "model/gui_features.h"
#include "model/io_m_trigger_data.h"
#include "model/io_m_type_tracker.h"
#include "model/io_m_variable.h"
#include "model/trigger.h"
#include "model/trigger_action.h"
#include "model/trigger_condition.h"

#include <functional>
#include <map>

using namespace UsageTest;

namespace {

class ProgrammingRebuildTest : public TrackerDatabaseTest
{
protected:
    void rebuildTriggers()
    {
        edit([] { UsageTracker::rebuildTriggerUsage(); });
    }
    void rebuildTimelines()
    {
        edit([] { UsageTracker::rebuildTimelineUsage(); });
    }
};

Archive::ConstObjectPtr<Trigger> addTrigger(std::int32_t type,
                                            const std::function<void(Trigger&)>& setup = {},
                                            Archive::ObjectId id = 1)
{
    return addTestObject<Trigger>(
        [&](Trigger& trigger) {
            trigger.data().setType(type);
            trigger.data().controller = -2;
            trigger.data().evaluationScope = -6;
            if (setup)
                setup(trigger);
        },
        id);
}

Archive::ConstObjectPtr<TriggerCondition>
addCondition(std::int32_t type, const std::function<void(TriggerCondition&)>& setup = {},
             Archive::ObjectId id = 1)
{
    return addTestObject<TriggerCondition>(
        [&](TriggerCondition& condition) {
            condition.data().setType(type);
            if (setup)
                setup(condition);
        },
        id);
}

Archive::ConstObjectPtr<TriggerAction>
addAction(std::int32_t type, const std::function<void(TriggerAction&)>& setup = {},
          Archive::ObjectId id = 1)
{
    return addTestObject<TriggerAction>(
        [&](TriggerAction& action) {
            action.data().setType(type);
            action.setController(-2);
            if (setup)
                setup(action);
        },
        id);
}

// Every trigger-variable field of an action set to a variable.
void setEveryActionVariable(TriggerActionData& d)
{
    for (std::uint16_t* variable :
         {&d.targetVariable,       &d.fadeVariable,        &d.delayVariable,
          &d.timeVariable,         &d.rateVariable,        &d.positionVariable,
          &d.levelVariable,        &d.compositionVariable, &d.redVariable,
          &d.greenVariable,        &d.blueVariable,        &d.intensityVariable,
          &d.temperatureVariable,  &d.slotVariable,        &d.valueVariable,
          &d.busVariable,          &d.addressVariable,     &d.portVariable,
          &d.deviceVariable,       &d.outputVariable,      &d.stateVariable,
          &d.daliAddressVariable,  &d.daliLevelVariable,   &d.daliRedVariable,
          &d.daliGreenVariable,    &d.daliBlueVariable,    &d.daliWhiteVariable,
          &d.daliAmberVariable,    &d.daliXVariable,       &d.daliYVariable,
          &d.daliFadeTimeVariable, &d.buttonVariable,      &d.captionVariable,
          &d.pageVariable,         &d.brightnessVariable,  &d.numberVariable,
          &d.spaceVariable,        &d.propertyVariable,    &d.extraVariable,
          &d.radiusVariable,       &d.volumeVariable,      &d.messageVariable,
          &d.instanceVariable})
        *variable = 0;
}

struct FeatureCase
{
    const char* name;
    std::function<void()> setup;
    std::map<int, std::int32_t> features;
};

} // namespace

TEST_F(ProgrammingRebuildTest, TypeTablesCountTheirFeatures)
{
    const FeatureCase cases[] = {
        {"DALI input with message kind 3",
         [] { addTrigger(TRIGGER_DALI_INPUT, [](Trigger& t) { t.data().eventKind = 3; }); },
         {{5, 1}, {34, 1}}},
        {"DALI input with message kind 2",
         [] { addTrigger(TRIGGER_DALI_INPUT, [](Trigger& t) { t.data().eventKind = 2; }); },
         {{5, 1}, {34, 0}}},
        {"MIDI input", [] { addTrigger(TRIGGER_MIDI_INPUT); }, {{11, 1}}},
        {"controller online", [] { addTrigger(TRIGGER_CONTROLLER_OFFLINE); }, {{48, 1}}},
        {"scene started", [] { addTrigger(TRIGGER_SCENE_STARTED); }, {{6, 1}}},
        {"reserved trigger type", [] { addTrigger(TRIGGER_RESERVED); }, {}},
        {"script condition", [] { addCondition(CONDITION_SCRIPT); }, {{19, 1}}},
        {"eDMX pass-through condition",
         [] { addCondition(CONDITION_EDMX_PASS_THRU_DETECTED); },
         {{21, 1}}},
        {"DMX input state condition", [] { addCondition(CONDITION_DMX_INPUT_STATE); }, {{15, 1}}},
        {"DALI command with command byte 3",
         [] {
             addAction(ACTION_DALI_COMMAND,
                       [](TriggerAction& a) { a.data().dali.setKind(DaliMacro::LightSensor); });
         },
         {{5, 1}, {34, 1}, {18, 0}}},
        {"DALI level with command byte 3",
         [] {
             addAction(ACTION_SET_DALI_LEVEL,
                       [](TriggerAction& a) { a.data().dali.setKind(DaliMacro::LightSensor); });
         },
         {{5, 1}, {34, 0}}},
        {"DALI level examines 1 + 2 variables",
         [] {
             addAction(ACTION_SET_DALI_LEVEL, [](TriggerAction& a) {
                 a.data().dali.setKind(DaliMacro::DirectLevel);
                 setEveryActionVariable(a.data());
             });
         },
         {{18, 3}}},
        {"DALI level with command byte 7 adds 6",
         [] {
             addAction(ACTION_SET_DALI_LEVEL, [](TriggerAction& a) {
                 a.data().dali.setKind(DaliMacro::SetXyColour);
                 setEveryActionVariable(a.data());
             });
         },
         {{18, 9}}},
        {"DALI command with command byte 9 adds 5",
         [] {
             addAction(ACTION_DALI_COMMAND, [](TriggerAction& a) {
                 a.data().dali.setKind(DaliMacro::SetRgbwaColour);
                 setEveryActionVariable(a.data());
             });
         },
         {{18, 6}}},
        {"DALI command with command byte 8 adds 1",
         [] {
             addAction(ACTION_DALI_COMMAND, [](TriggerAction& a) {
                 a.data().dali.setKind(DaliMacro::SetColourTemperature);
                 setEveryActionVariable(a.data());
             });
         },
         {{18, 2}}},
        {"set RGB examines 8 variables",
         [] {
             addAction(ACTION_SET_FIXTURE_RGB,
                       [](TriggerAction& a) { setEveryActionVariable(a.data()); });
         },
         {{18, 8}}},
        {"set intensity examines 4 variables",
         [] {
             addAction(ACTION_SET_INTENSITY,
                       [](TriggerAction& a) { setEveryActionVariable(a.data()); });
         },
         {{18, 4}}},
        {"transition with mode 2 examines 5",
         [] {
             addAction(ACTION_TRANSITION_CONTENT_TARGET, [](TriggerAction& a) {
                 a.data().property = 2;
                 a.data().contentTarget = 253;
                 setEveryActionVariable(a.data());
             });
         },
         {{18, 5}}},
        {"transition with mode 4 examines 4",
         [] {
             addAction(ACTION_TRANSITION_CONTENT_TARGET, [](TriggerAction& a) {
                 a.data().property = 4;
                 a.data().contentTarget = 253;
                 setEveryActionVariable(a.data());
             });
         },
         {{18, 4}}},
        {"pause all examines none",
         [] {
             addAction(ACTION_PAUSE_ALL,
                       [](TriggerAction& a) { setEveryActionVariable(a.data()); });
         },
         {{18, 0}}},
        {"set volume", [] { addAction(ACTION_SET_VOLUME); }, {{32, 1}, {18, 0}}},
        {"run cloud task", [] { addAction(ACTION_RUN_CLOUD_TASK); }, {{37, 1}}},
        {"IO-module action with a variable property",
         [] {
             addAction(ACTION_IO_MODULE, [](TriggerAction& a) {
                 a.data().ioModuleData()->propertyValues[QStringLiteral("Level")] =
                     QVariant::fromValue(IoMVariable(2, 0));
                 a.data().ioModuleData()->propertyValues[QStringLiteral("Name")] =
                     QVariant(QStringLiteral("x"));
             });
         },
         {{18, 1}, {27, 0}}},
    };
    for (const FeatureCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        edit(c.setup);
        rebuildTriggers();
        for (const auto& [feature, count] : c.features)
            EXPECT_EQ(committedUsedCount(feature), count) << feature;
    }
}

TEST_F(ProgrammingRebuildTest, ReferencesOfTriggersConditionsAndActions)
{
    edit([] {
        addTrigger(
            TRIGGER_TIMELINE_START,
            [](Trigger& t) {
                t.data().timeline = 4;
                t.data().group = 2;
            },
            1);
        addTrigger(
            TRIGGER_DALI_BUS_POWER, [](Trigger& t) { t.data().interface = 3; }, 2);
        addCondition(
            CONDITION_SCENE_ONSTAGE,
            [](TriggerCondition& c) {
                c.data().scene = 5;
                c.data().group = 1;
            },
            7);
        addCondition(
            CONDITION_DALI_BALLAST_ERRORS, [](TriggerCondition& c) { c.setDaliInterfaceId(3); }, 8);
        addAction(
            ACTION_START_TIMELINE,
            [](TriggerAction& a) {
                a.data().target = 4;
                a.data().releaseGroup = 6;
            },
            10);
        addAction(
            ACTION_SET_INTENSITY,
            [](TriggerAction& a) {
                a.data().targetKind = 3;
                a.data().target = 9;
            },
            11);
        addAction(
            ACTION_ENQUEUE_TRIGGER, [](TriggerAction& a) { a.data().target = 2; }, 12);
        addAction(
            ACTION_RECALL_DALI_SCENE, [](TriggerAction& a) { a.setDaliInterfaceId(-1); }, 13);
    });
    rebuildTriggers();
    using Ids = std::set<std::uint32_t>;
    EXPECT_EQ(UsageTracker::getReferences(14, 4, 16), (Ids{1}));
    EXPECT_EQ(UsageTracker::getReferences(54, 2, 16), (Ids{1}));
    EXPECT_EQ(UsageTracker::getReferences(12, 3, 16), (Ids{2}));
    EXPECT_EQ(UsageTracker::getReferences(6, 5, 17), (Ids{7}));
    EXPECT_EQ(UsageTracker::getReferences(54, 1, 17), (Ids{7}));
    EXPECT_EQ(UsageTracker::getReferences(12, 3, 17), (Ids{8}));
    EXPECT_EQ(UsageTracker::getReferences(14, 4, 18), (Ids{10}));
    EXPECT_EQ(UsageTracker::getReferences(54, 6, 18), (Ids{10}));
    EXPECT_EQ(UsageTracker::getReferences(5, 9, 18), (Ids{11}));
    EXPECT_EQ(UsageTracker::getReferences(16, 2, 18), (Ids{12}));
    EXPECT_FALSE(UsageTracker::isReferenced(12, Archive::INVALID_OBJECT));
}

TEST_F(ProgrammingRebuildTest, ControllerFieldsAreRecordedBySpecialValue)
{
    edit([] {
        addTrigger(
            TRIGGER_STARTUP,
            [](Trigger& t) {
                t.data().controller = -4;
                t.data().evaluationScope = 7;
            },
            1);
        addTrigger(
            TRIGGER_STARTUP, [](Trigger& t) { t.data().controller = -1; }, 2);
        addAction(
            ACTION_PAUSE_ALL, [](TriggerAction& a) { a.setController(5); }, 3);
    });
    rebuildTriggers();
    const auto record = committed<TriggerUsage>();
    EXPECT_EQ(record->triggersByController.at(std::uint32_t(-4)), (std::set<std::uint32_t>{1}));
    EXPECT_EQ(record->triggersByController.count(std::uint32_t(-1)), 0u);
    EXPECT_EQ(record->triggersByController.count(std::uint32_t(-2)), 0u);
    EXPECT_EQ(record->triggersBySecondController.at(7), (std::set<std::uint32_t>{1}));
    EXPECT_EQ(record->actionsByController.at(5), (std::set<std::uint32_t>{3}));
    // Two controller ids (the second field of trigger 1 and the action's), no special value.
    EXPECT_EQ(committedUsedCount(31), 2);
}

TEST_F(ProgrammingRebuildTest, IoModuleTriggerWithoutInstanceRecordsOnlyTheModule)
{
    edit([] {
        auto types = Archive::ObjectPtr<IoMTypeTracker>::create();
        types->initialise(8, 8, 8);
        const std::uint16_t typeId = types->allocateId(16, 3);
        Archive::ObjectId trackerId = IoMTypeTracker::singletonId;
        Archive::addObject(0, trackerId, types);
        addTrigger(
            TRIGGER_IO_MODULE, [&](Trigger& t) { t.data().ioModuleData()->typeId = typeId; }, 1);
        addTrigger(
            TRIGGER_IO_MODULE,
            [&](Trigger& t) {
                t.data().ioModuleData()->typeId = typeId;
                t.setIoModuleInstanceId(6);
            },
            2);
    });
    rebuildTriggers();
    EXPECT_EQ(UsageTracker::getReferences(40, 3, 16), (std::set<std::uint32_t>{1, 2}));
    EXPECT_EQ(UsageTracker::getReferences(41, 6, 16), (std::set<std::uint32_t>{2}));
    EXPECT_EQ(committedUsedCount(27), 1);
}

TEST_F(ProgrammingRebuildTest, RemoteDeviceAddressUsers)
{
    edit([] {
        addTrigger(
            TRIGGER_WKR_BUTTON, [](Trigger& t) { t.data().device = RDKey(2, 4); }, 1);
        addCondition(
            CONDITION_HJU_BUTTON, [](TriggerCondition& c) { c.data().device = RDKey(2, 4); }, 2);
        addAction(
            ACTION_LOCK_WKR, [](TriggerAction& a) { a.data().device = RDKey(2, 4); }, 3);
    });
    rebuildTriggers();
    const std::uint8_t address[2] = {2, 4};
    EXPECT_EQ(UsageTracker::getRemoteDeviceAddressUsers(address, 16), (std::set<std::uint32_t>{1}));
    EXPECT_EQ(UsageTracker::getRemoteDeviceAddressUsers(address, 17), (std::set<std::uint32_t>{2}));
    EXPECT_EQ(UsageTracker::getRemoteDeviceAddressUsers(address, 18), (std::set<std::uint32_t>{3}));
    EXPECT_EQ(committedUsedCount(8), 2);
    EXPECT_EQ(committedUsedCount(16), 1);
}

TEST_F(ProgrammingRebuildTest, TriggerVariablesSwitchTurnsAStoredOffOn)
{
    struct Case
    {
        const char* name;
        std::int32_t stored;
        bool usesVariable;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"off with a variable", GuiFeatures::Disabled, true, GuiFeatures::Enabled},
        {"auto with a variable", GuiFeatures::Auto, true, GuiFeatures::Auto},
        {"off without variables", GuiFeatures::Disabled, false, GuiFeatures::Disabled}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        edit([&] {
            auto features = Archive::ObjectPtr<GuiFeatures>::create();
            features->setState(18, c.stored);
            Archive::ObjectId featuresId = GuiFeatures::singletonId;
            Archive::addObject(0, featuresId, features);
            addAction(ACTION_LOG_MESSAGE, [&](TriggerAction& a) {
                if (c.usesVariable)
                    a.data().messageVariable = 1;
            });
        });
        rebuildTriggers();
        EXPECT_EQ(Archive::findObject<GuiFeatures>(GuiFeatures::singletonId)->state(18),
                  c.expected);
    }
}

TEST_F(ProgrammingRebuildTest, TriggerNumbersAreTaken)
{
    edit([] {
        addTrigger(
            TRIGGER_STARTUP, [](Trigger& t) { t.setUserObjectId(UserObjectId(5, QString())); }, 1);
        addTrigger(
            TRIGGER_STARTUP, [](Trigger& t) { t.setUserObjectId(UserObjectId(300000, QString())); },
            2);
    });
    rebuildTriggers();
    const auto record = committed<TriggerUsage>();
    EXPECT_FALSE(record->userNumbers.isFree(5));
    EXPECT_TRUE(record->userNumbers.isFree(6));
    EXPECT_EQ(record->userNumbers.usedCount(), 2u)
        << "0 and 5; a number beyond the pool is ignored";
}

TEST_F(ProgrammingRebuildTest, TimelineWithoutElementsTakesItsNumber)
{
    edit([] {
        Archive::ObjectPtr<Timeline> timeline = Archive::ObjectPtr<Timeline>::create();
        timeline->setUserObjectId(UserObjectId(12, QString()));
        timeline->setScopeWord(3);
        timeline->options().timecodeSource = 101;
        addPreparedObject(timeline, 4);
    });
    rebuildTimelines();
    const auto record = committed<TimelineUsage>();
    EXPECT_FALSE(record->userNumbers.isFree(12));
    ASSERT_EQ(record->timelinesByClass.count(101), 1u);
    EXPECT_EQ(record->timelinesByClass.at(101).size(), 500u);
    EXPECT_TRUE(hasBit(record->timelinesByClass.at(101), 4));
    EXPECT_EQ(UsageTracker::getReferences(54, 3, 14), (std::set<std::uint32_t>{4}));
}

TEST_F(ProgrammingRebuildTest, TimelineIdsBeyondTheClassSetAreIgnored)
{
    // A database whose timeline array takes more ids than the 500-bit class sets hold.
    TearDown();
    std::vector<Archive::ArrayDefinition> kinds = projectKindTable();
    for (Archive::ArrayDefinition& kind : kinds) {
        if (kind.arrayId == 14)
            kind.capacity = 1000;
    }
    dbId = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX), kinds.data());
    Archive::Database::setDefaultId(dbId);
    activate();
    edit([] {
        addPreparedObject(Archive::ObjectPtr<Timeline>::create(), 600);
        addPreparedObject(Archive::ObjectPtr<Timeline>::create(), 499);
    });
    rebuildTimelines();
    const auto record = committed<TimelineUsage>();
    ASSERT_EQ(record->timelinesByClass.count(0), 1u);
    const bitvector& timelines = record->timelinesByClass.at(0);
    EXPECT_EQ(timelines.size(), 500u);
    EXPECT_EQ(timelines.count(), 1u);
    EXPECT_TRUE(hasBit(timelines, 499));
}

TEST_F(ProgrammingRebuildTest, ElementLooksOfTheTimelines)
{
    TimelineEl clip = mediaClipLook(8, {targetKey(19, 2), targetKey(10, 3)});
    clip.sixthValue = 30;
    const TimelineEl scene = staticSceneLook(6, {targetKey(19, 2), targetKey(5, 7)});
    const TimelineEl groups = lookOf(ColourPresetType, {targetKey(5, 7, 1), targetKey(5, 7, 2)});
    const TimelineEl video = lookOf(LiveVideoPresetType, {targetKey(4, 2)});
    const TimelineEl text = textLook(-1, QStringLiteral("<Title>"));
    const TimelineEl white = lookOf(DirectColourPresetType);
    std::vector<std::uint32_t> elements;
    edit([&] { elements = addTimelineWith(3, {clip, scene, groups, video, text, white}); });
    rebuildTimelines();
    const auto record = committed<TimelineUsage>();
    EXPECT_EQ(record->mediaClipElements.at(8), (TimelineElementSets{{3, {elements[0]}}}));
    EXPECT_EQ(record->staticSceneElements.at(6), (TimelineElementSets{{3, {elements[1]}}}));
    EXPECT_EQ(record->mediaClipTimelineFlags.at(8).at(2), std::make_pair(0u, 1u));
    EXPECT_EQ(record->mediaClipTimelineFlags.at(8).at(3), std::make_pair(1u, 0u));
    // Feature 32 for the clip's audio output, not for the static scene's.
    EXPECT_EQ(committedUsedCount(32), 1);
    EXPECT_EQ(record->groupUseCounts.at(3).at(7), 3u);
    EXPECT_EQ(committedUsedCount(29), 1);
    EXPECT_EQ(UsageTracker::getPixelMatrixUseCounts().at(2), 1u);
    EXPECT_TRUE(record->textFontElements.empty());
    EXPECT_TRUE(UsageTracker::isTextSlotUsed(QStringLiteral("Title")));
    EXPECT_EQ(committedUsedCount(38), 1);
    EXPECT_EQ(record->linkUsers.at(30), (TimelineElementSets{{3, {elements[0]}}}));
    EXPECT_EQ(record->targetElements.at(targetKey(5, 7).value()),
              (TimelineElementSets{{3, {elements[1]}}}));
}

TEST_F(ProgrammingRebuildTest, RebuildMatchesTheElementOperations)
{
    const TimelineEl clip = mediaClipLook(8, {targetKey(10, 3), targetKey(19, 3), targetKey(5, 2)});
    TimelineEl scene = staticSceneLook(6, {targetKey(5, 2, 1), targetKey(13, 1, 3)});
    scene.sixthValue = 12;
    const TimelineEl text = textLook(4, QStringLiteral("<A><B>"), {targetKey(1, 9)});
    std::vector<std::uint32_t> elements;
    edit([&] { elements = addTimelineWith(2, {clip, scene, text}); });

    // One by one through the operations, as the element commands call them.
    edit([&] {
        const std::vector<const TimelineEl*> looks = {&clip, &scene, &text};
        for (std::size_t i = 0; i < looks.size(); ++i) {
            for (const FixOrGroupKey& key : looks[i]->linkedRows)
                UsageTracker::updateTargetUsage(key, 2, elements[i], true);
            UsageTracker::updateLookUsage(2, elements[i], nullptr, looks[i]);
        }
    });
    const auto incremental = committed<TimelineUsage>();
    const std::map<QString, std::uint32_t> incrementalSlots = UsageTracker::getTextSlotUseCounts();
    TimelineUsage byOperations(*incremental);

    TearDown();
    SetUp();
    edit([&] { addTimelineWith(2, {clip, scene, text}); });
    rebuildTimelines();
    const auto rebuilt = committed<TimelineUsage>();
    EXPECT_EQ(rebuilt->targetElements, byOperations.targetElements);
    EXPECT_EQ(rebuilt->groupUseCounts, byOperations.groupUseCounts);
    EXPECT_EQ(rebuilt->mediaClipElements, byOperations.mediaClipElements);
    EXPECT_EQ(rebuilt->mediaClipTimelineFlags, byOperations.mediaClipTimelineFlags);
    EXPECT_EQ(rebuilt->staticSceneElements, byOperations.staticSceneElements);
    EXPECT_EQ(rebuilt->textFontElements, byOperations.textFontElements);
    EXPECT_EQ(rebuilt->linkUsers, byOperations.linkUsers);
    EXPECT_EQ(UsageTracker::getTextSlotUseCounts(), incrementalSlots);
}

namespace {

// Feature 32 for an audio-output target counts the same whether the look was edited in or the
// project was rebuilt: for looks that play sound (media clips, live video) and for no other.
TEST_F(ProgrammingRebuildTest, AudioOutputFeatureAgreesBetweenEditsAndRebuild)
{
    struct Case
    {
        const char* name;
        TimelineEl look;
        int expected;
    };
    const std::vector<Case> cases = {
        {"static scene", staticSceneLook(6, {targetKey(19, 2)}), 0},
        {"media clip", mediaClipLook(8, {targetKey(19, 2)}), 1},
        {"live video", lookOf(LiveVideoPresetType, {targetKey(19, 2)}), 1},
        {"colour", lookOf(ColourPresetType, {targetKey(19, 2)}), 0},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> elements;
        edit([&] { elements = addTimelineWith(2, {c.look}); });
        const int before = committedUsedCount(32);
        edit([&] { UsageTracker::updateLookUsage(2, elements[0], nullptr, &c.look); });
        const int edited = committedUsedCount(32) - before;

        TearDown();
        SetUp();
        edit([&] { addTimelineWith(2, {c.look}); });
        const int beforeRebuild = committedUsedCount(32);
        rebuildTimelines();
        const int rebuilt = committedUsedCount(32) - beforeRebuild;
        EXPECT_EQ(edited, c.expected) << c.name;
        EXPECT_EQ(rebuilt, c.expected) << c.name;

        TearDown();
        SetUp();
    }
}

} // namespace
