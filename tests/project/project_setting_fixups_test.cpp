// The project, interface, trigger and feature steps of the project fix-ups over test-built older
// projects: project properties, page switchers, page and composition actions, interface fonts,
// video-controller compositions, adjustment masks, triggers, trigger actions and GUI features.
#include "fixup_test_project.h"

#include "project/fixup_steps.h"
#include "project/project_fixups.h"

#include "model/adjustment.h"
#include "model/composition.h"
#include "model/controller.h"
#include "model/gui_feature.h"
#include "model/gui_features.h"
#include "model/interface/interface_configuration.h"
#include "model/interface/interface_font.h"
#include "model/interface/interface_page.h"
#include "model/interface/interface_page_switcher.h"
#include "model/layout.h"
#include "model/programming/playback_group.h"
#include "model/programming/timeline.h"
#include "model/project_properties.h"
#include "model/trigger.h"
#include "model/trigger_action.h"
#include "model/trigger_action_type.h"
#include "model/trigger_condition.h"
#include "model/trigger_type.h"

#include "archive/object_iterator.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

class ProjectSettingFixupsTest : public FixupStepTest
{
protected:
    Archive::ObjectId addProperties(const std::function<void(ProjectProperties&)>& change = {})
    {
        auto properties = Archive::ObjectPtr<ProjectProperties>::create();
        if (change)
            change(*properties);
        return addCommitted(properties, ProjectProperties::singletonId);
    }
    Archive::ConstObjectPtr<ProjectProperties> properties()
    {
        return committed<ProjectProperties>(ProjectProperties::singletonId);
    }
    Archive::ObjectId addController(std::uint8_t kind,
                                    Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        auto controller = Archive::ObjectPtr<Controller>::create();
        controller->setKind(kind);
        return addCommitted(controller, id);
    }
    Archive::ObjectId addAction(const TriggerActionData& data, std::uint32_t triggerId = 0)
    {
        auto action = Archive::ObjectPtr<TriggerAction>::create();
        action->setData(data);
        action->setTriggerId(triggerId);
        return addCommitted(action);
    }
    static TriggerActionData actionOfType(std::int32_t type)
    {
        TriggerActionData data;
        data.setType(type);
        return data;
    }
    TriggerActionData actionData(Archive::ObjectId id)
    {
        return committed<TriggerAction>(id)->data();
    }
};

TEST_F(ProjectSettingFixupsTest, ProjectControllerNamesAnExistingController)
{
    struct Case
    {
        std::vector<Archive::ObjectId> controllers;
        std::uint32_t stored;
        std::uint32_t expected;
    };
    for (const Case& c :
         {Case{{2, 3}, 5, 2}, Case{{2, 3}, 3, 3}, Case{{}, 0, Archive::INVALID_OBJECT}}) {
        SetUp();
        for (const Archive::ObjectId id : c.controllers)
            addController(1, id);
        addProperties([&](ProjectProperties& p) { p.setNetworkPrimaryId(c.stored); });
        runStep(repairProjectController, 738);
        EXPECT_EQ(properties()->networkPrimaryId(), c.expected) << c.stored;
        TearDown();
    }
    SetUp();
}

TEST_F(ProjectSettingFixupsTest, ProjectFlagsCanvasAndIdentifierByVersion)
{
    struct Case
    {
        quint16 version;
        std::uint32_t mask;
        QSize canvas;
        std::uint32_t grid;
    };
    for (const Case& c :
         {Case{464, 0x21, QSize(800, 600), 24}, Case{303, 0x21, QSize(8000, 6000), 240}}) {
        SetUp();
        addProperties([](ProjectProperties& p) {
            p.setResourceCategoryMask(0x01);
            LayoutProperties canvas;
            canvas.size = QSize(800, 600);
            canvas.gridSpacing = 24;
            p.setLayoutTemplate(canvas);
        });
        runStep(fixupProjectFlagsAndCanvas, c.version);
        EXPECT_EQ(properties()->resourceCategoryMask(), c.mask) << c.version;
        EXPECT_EQ(properties()->layoutTemplate().size, c.canvas) << c.version;
        EXPECT_EQ(properties()->layoutTemplate().gridSpacing, c.grid) << c.version;
        TearDown();
    }
    SetUp();
}

TEST_F(ProjectSettingFixupsTest, OldProjectsGetAFreshIdentifier)
{
    struct Case
    {
        quint16 version;
        std::uint32_t mask;
    };
    for (const Case& c : {Case{607, 0x81}, Case{653, 0x01}}) {
        SetUp();
        addProperties([](ProjectProperties& p) {
            p.setResourceCategoryMask(0x01);
            p.setScrambleSeed(77);
        });
        services.nextRandomWord = 0xABCD0000u + c.version;
        runStep(fixupProjectIdentifier, c.version);
        EXPECT_EQ(properties()->scrambleSeed(), 0xABCD0000u + c.version) << c.version;
        EXPECT_EQ(properties()->resourceCategoryMask(), c.mask) << c.version;
        TearDown();
    }
    SetUp();
    // From version 654 on the identifier is stored and kept.
    EXPECT_TRUE(fixupStepRuns(29, 653));
    EXPECT_FALSE(fixupStepRuns(29, 654));
}

TEST_F(ProjectSettingFixupsTest, AZeroProjectWordBecomesOne)
{
    for (const std::uint16_t stored : {std::uint16_t(0), std::uint16_t(12)}) {
        SetUp();
        addProperties([&](ProjectProperties& p) { p.setExtraShortC(stored); });
        runStep(fixupProjectWord, 738);
        EXPECT_EQ(properties()->extraShortC(), stored == 0 ? 1 : stored);
        TearDown();
    }
    SetUp();
}

TEST_F(ProjectSettingFixupsTest, PageSwitchersOfOtherConfigurationsGoAndOwnOnesAreNumbered)
{
    struct Case
    {
        quint16 version;
        std::uint32_t number;
    };
    for (const Case& c : {Case{50, 9}, Case{13, 1}}) {
        SetUp();
        auto own = Archive::ObjectPtr<InterfacePageSwitcher>::create();
        own->setConfigurationId(1);
        own->setUserObjectId(UserObjectId(9, QString()));
        addCommitted(own, 5);
        auto foreign = Archive::ObjectPtr<InterfacePageSwitcher>::create();
        foreign->setConfigurationId(2);
        addCommitted(foreign, 6);
        auto configuration = Archive::ObjectPtr<InterfaceConfiguration>::create();
        for (const std::int32_t switcher : {5, 6, 7})
            configuration->addPageSwitcher(switcher);
        addCommitted(configuration, 1);
        runStep(fixupPageSwitchers, c.version);

        EXPECT_EQ(committed<InterfaceConfiguration>(1)->pageSwitcherIds(),
                  InterfaceConfiguration::PageSwitcherIds{5})
            << c.version;
        EXPECT_EQ(committed<InterfacePageSwitcher>(5)->number(), c.number) << c.version;
        TearDown();
    }
    SetUp();
}

TEST_F(ProjectSettingFixupsTest, PageAndCompositionActionsFromTheLegacyData)
{
    auto page = Archive::ObjectPtr<InterfacePage>::create();
    page->setUserObjectId(UserObjectId(12, QString()));
    const Archive::ObjectId pageId = addCommitted(page);
    auto composition = Archive::ObjectPtr<Composition>::create();
    composition->setControllerId(4);
    composition->setUserId(UserObjectId(31, QString()));
    const Archive::ObjectId compositionId = addCommitted(composition);
    const Archive::ObjectId pageAction = addAction(actionOfType(ACTION_SET_WKR_PAGE));
    const Archive::ObjectId lostPageAction = addAction(actionOfType(ACTION_SET_WKR_PAGE));
    const Archive::ObjectId contentAction =
        addAction(actionOfType(ACTION_TRANSITION_CONTENT_TARGET));
    legacy.actionInterfacePages = {{pageAction, pageId}, {lostPageAction, 99}};
    legacy.actionCompositions = {{contentAction, compositionId}};
    runStep(fixupPageActions, 58);
    runStep(fixupCompositionActionsAndFonts, 83);

    EXPECT_EQ(actionData(pageAction).page, 12);
    EXPECT_EQ(actionData(lostPageAction).page, 0);
    EXPECT_EQ(actionData(contentAction).controller, 4);
    EXPECT_EQ(actionData(contentAction).composition, 31);
}

TEST_F(ProjectSettingFixupsTest, TheOldDefaultInterfaceFontGoesUpTo120)
{
    for (const quint16 version : {quint16(120), quint16(121)}) {
        SetUp();
        auto font = Archive::ObjectPtr<InterfaceFont>::create();
        font->setName(QStringLiteral("Default"));
        const Archive::ObjectId fontId = addCommitted(font);
        auto other = Archive::ObjectPtr<InterfaceFont>::create();
        other->setName(QStringLiteral("Default Bold"));
        const Archive::ObjectId otherId = addCommitted(other);
        auto configuration = Archive::ObjectPtr<InterfaceConfiguration>::create();
        configuration->setSlotObject(0, fontId);
        configuration->setSlotObject(1, otherId);
        const Archive::ObjectId configurationId = addCommitted(configuration);
        // A second configuration with the same font.
        auto sharing = Archive::ObjectPtr<InterfaceConfiguration>::create();
        sharing->setSlotObject(0, fontId);
        const Archive::ObjectId sharingId = addCommitted(sharing);
        runStep(fixupCompositionActionsAndFonts, version);

        const bool removed = version <= 120;
        EXPECT_EQ(bool(committed<InterfaceFont>(fontId)), !removed) << version;
        EXPECT_EQ(committed<InterfaceConfiguration>(configurationId)->getSlotObject(0),
                  removed ? Archive::INVALID_OBJECT : fontId)
            << version;
        EXPECT_EQ(committed<InterfaceConfiguration>(sharingId)->getSlotObject(0),
                  removed ? Archive::INVALID_OBJECT : fontId)
            << version;
        EXPECT_EQ(committed<InterfaceConfiguration>(configurationId)->getSlotObject(1), otherId);
        TearDown();
    }
    SetUp();
}

TEST_F(ProjectSettingFixupsTest, VideoControllersGetACompositionAndTheirTimelinesPointAtIt)
{
    auto layout = Archive::ObjectPtr<Layout>::create();
    layout->setSize(QSize(3000, 500));
    const Archive::ObjectId layoutId = addCommitted(layout);
    auto withLayout = Archive::ObjectPtr<Controller>::create();
    withLayout->setKind(4);
    withLayout->setVideoPatchId(layoutId);
    const Archive::ObjectId withLayoutId = addCommitted(withLayout);
    const Archive::ObjectId withoutLayoutId = addController(4);
    addController(1);

    std::uint32_t elementId = 0;
    const Archive::ObjectId timelineId = addTimelineWithTargets(
        {FixOrGroupKey::fromValue(10u | (std::uint64_t(withLayoutId) << 16))}, &elementId);
    runStep(addVideoControllerCompositions, 81);

    std::map<std::uint32_t, QSize> sizes;
    std::map<std::uint32_t, Archive::ObjectId> compositions;
    Archive::ObjectIterator<Composition> iterator(dbId);
    while (iterator.next()) {
        const Composition& composition = *iterator.get();
        ASSERT_EQ(composition.targets().size(), 1u);
        ASSERT_TRUE(composition.target(0));
        EXPECT_EQ(composition.target(0)->instances.size(), 1u);
        sizes[composition.controllerId()] = composition.target(0)->size;
        compositions[composition.controllerId()] = iterator.id();
    }
    EXPECT_EQ(sizes, (std::map<std::uint32_t, QSize>{{withLayoutId, QSize(1920, 500)},
                                                     {withoutLayoutId, QSize(1920, 1080)}}));
    EXPECT_EQ(committed<Timeline>(timelineId)->getElement(elementId).sixthValue,
              std::int32_t(compositions[withLayoutId]));
}

TEST_F(ProjectSettingFixupsTest, ListedAdjustmentsRebuildTheirMasks)
{
    auto adjustment = Archive::ObjectPtr<Adjustment>::create();
    adjustment->size = QSize(64, 32);
    adjustment->mask.parameter1 = 3;
    adjustment->mask.parameter2 = 9;
    const Archive::ObjectId listed = addCommitted(adjustment);
    const Archive::ObjectId unlisted = addCommitted(Archive::ObjectPtr<Adjustment>::create());
    legacy.adjustmentMaskRebuilds = {listed, 90};
    runStep(rebuildAdjustmentMasks, 738);

    EXPECT_EQ(services.maskBuilds,
              (std::vector<FixupServicesDouble::MaskBuild>{{QSize(64, 32), 3, 9}}));
    EXPECT_EQ(committed<Adjustment>(listed)->mask.kind, OutputMask::ParametricMask);
    EXPECT_EQ(committed<Adjustment>(unlisted)->mask.kind, OutputMask::NoMask);
}

TEST_F(ProjectSettingFixupsTest, OldControllerAdjustmentsBecomeAdjustments)
{
    LegacyAdjustmentRecord masked;
    masked.level = 0x18000;
    masked.size = QSize(64, 32);
    masked.point = QPointF(1.5, 2.5);
    masked.position = QPointF(-3, 4);
    masked.factors = {0.5f, 0.25f, 2.0f, 1.0f};
    masked.maskValueA = 3;
    masked.maskValueB = 0;
    LegacyAdjustmentRecord plain;
    plain.level = 0x4000;
    plain.size = QSize(10, 20);
    legacy.legacyAdjustments = {{{4, 0}, masked}, {{6, 2}, plain}};
    runStep(convertLegacyAdjustments, 171);

    const auto adjustments = committedObjects<Adjustment>();
    ASSERT_EQ(adjustments.size(), 2u);
    const Adjustment& first = *adjustments[0];
    EXPECT_EQ(first.userId.number(), 1u);
    EXPECT_EQ(first.ownerId, 4u);
    EXPECT_EQ(first.level, 1.5f);
    EXPECT_EQ(first.size, QSize(64, 32));
    EXPECT_EQ(first.point, QPointF(1.5, 2.5));
    EXPECT_EQ(first.position, QPointF(-3, 4));
    EXPECT_EQ(first.factors, (std::array<float, 4>{0.5f, 0.25f, 2.0f, 1.0f}));
    EXPECT_EQ(first.mask.kind, OutputMask::ParametricMask);
    EXPECT_EQ(first.mask.parameter1, 3);
    const Adjustment& second = *adjustments[1];
    EXPECT_EQ(second.userId.number(), 3u);
    EXPECT_EQ(second.ownerId, 6u);
    EXPECT_EQ(second.level, 0.25f);
    EXPECT_EQ(second.mask.kind, OutputMask::NoMask);
    // Only the adjustment with a mask number has its mask built.
    EXPECT_EQ(services.maskBuilds,
              (std::vector<FixupServicesDouble::MaskBuild>{{QSize(64, 32), 3, 0}}));
}

TEST_F(ProjectSettingFixupsTest, OldAdjustmentsBeyondTheCapacityRefuseTheUpgrade)
{
    for (std::uint32_t key = 0; key < 101; ++key)
        legacy.legacyAdjustments[{1, key}] = LegacyAdjustmentRecord();
    EXPECT_THROW(runStep(convertLegacyAdjustments, 171), Archive::archive_exception);
    EXPECT_EQ(countOf<Adjustment>(), 0u);
}

TEST_F(ProjectSettingFixupsTest, CompositionsWithLayersTwoToSevenRaiseFlagB)
{
    for (const std::uint8_t layer : {std::uint8_t(1), std::uint8_t(2), std::uint8_t(7)}) {
        SetUp();
        shared.featureFlagB = false;
        auto composition = Archive::ObjectPtr<Composition>::create();
        composition->addInstance(0, QSize(10, 10), QPointF());
        composition->addInstance(layer, QSize(10, 10), QPointF());
        addCommitted(composition);
        runStep(collectCompositionLayerFlag, 199);
        EXPECT_EQ(shared.featureFlagB, layer >= 2) << int(layer);
        TearDown();
    }
    SetUp();
}

TEST_F(ProjectSettingFixupsTest, TriggersGetTheirNumberTableAndOwnTheirPartsUpTo153)
{
    auto trigger = Archive::ObjectPtr<Trigger>::create();
    trigger->setUserObjectId(UserObjectId(4, QString()));
    auto daliInput = trigger->data();
    daliInput.setType(TRIGGER_DALI_INPUT);
    daliInput.eventKind = 3;
    trigger->setData(daliInput);
    auto foreignCondition = Archive::ObjectPtr<TriggerCondition>::create();
    foreignCondition->setTriggerId(8);
    const Archive::ObjectId conditionId = addCommitted(foreignCondition);
    const Archive::ObjectId actionId = addAction(actionOfType(ACTION_RELEASE_ALL_TIMELINES), 8);
    trigger->insertCondition(conditionId, -1);
    trigger->insertCondition(600, -1);
    trigger->insertAction(700, -1);
    trigger->insertAction(actionId, -1);
    const Archive::ObjectId triggerId = addCommitted(trigger);
    runStep(fixupTriggers, 153);

    EXPECT_EQ(shared.triggerIds, (std::map<std::uint16_t, std::uint32_t>{{4, triggerId}}));
    EXPECT_TRUE(shared.featureFlagA);
    const auto repaired = committed<Trigger>(triggerId);
    EXPECT_EQ(repaired->conditionIds(), Trigger::Ids{conditionId});
    EXPECT_EQ(repaired->actionIds(), Trigger::Ids{actionId});
    EXPECT_EQ(committed<TriggerCondition>(conditionId)->triggerId(), triggerId);
    EXPECT_EQ(committed<TriggerAction>(actionId)->triggerId(), triggerId);
}

TEST_F(ProjectSettingFixupsTest, TriggersOfVersion156KeepTheirPartsAndRaiseNoFlag)
{
    auto trigger = Archive::ObjectPtr<Trigger>::create();
    auto daliInput = trigger->data();
    daliInput.setType(TRIGGER_DALI_INPUT);
    daliInput.eventKind = 4;
    trigger->setData(daliInput);
    trigger->insertCondition(600, -1);
    const Archive::ObjectId triggerId = addCommitted(trigger);
    runStep(fixupTriggers, 156);
    EXPECT_FALSE(shared.featureFlagA);
    EXPECT_EQ(committed<Trigger>(triggerId)->conditionIds(), Trigger::Ids{600});
}

TEST_F(ProjectSettingFixupsTest, StartActionsRepairTheirReleaseSettings)
{
    auto group = Archive::ObjectPtr<PlaybackGroup>::create();
    const Archive::ObjectId groupId = addCommitted(group);
    struct Case
    {
        std::int32_t type;
        std::uint8_t flags;
        std::int32_t group;
        std::uint8_t expectedFlags;
        std::int32_t expectedGroup;
    };
    const Case cases[] = {
        {ACTION_START_TIMELINE, 0x00, -1, 0x01, -1},
        {ACTION_START_TIMELINE, 0x0C, -1, 0x11, -1},
        {ACTION_START_SCENE, 0x00, -1, 0x02, -1},
        {ACTION_START_SCENE, 0x06, std::int32_t(groupId), 0x06, std::int32_t(groupId)},
        {ACTION_START_TIMELINE, 0x1B, -1, 0x13, -1},
        {ACTION_START_TIMELINE, 0x11, 77, 0x11, -1},
    };
    std::vector<Archive::ObjectId> ids;
    for (const Case& c : cases) {
        TriggerActionData data = actionOfType(c.type);
        data.releaseFlags = c.flags;
        data.releaseGroup = c.group;
        ids.push_back(addAction(data));
    }
    runStep(repairTriggerActions, 738);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(actionData(ids[i]).releaseFlags, cases[i].expectedFlags) << i;
        EXPECT_EQ(actionData(ids[i]).releaseGroup, cases[i].expectedGroup) << i;
    }
}

TEST_F(ProjectSettingFixupsTest, ActionRepairsByTypeAndVersion)
{
    struct Case
    {
        quint16 version;
        std::function<void(TriggerActionData&)> make;
        std::function<void(const TriggerActionData&)> check;
        bool flagA;
        bool flagB;
    };
    const auto dali = [](std::uint8_t kind, std::uint8_t timing, std::uint8_t operand) {
        return [=](TriggerActionData& d) {
            d.setType(ACTION_DALI_COMMAND);
            d.dali.setKind(kind);
            d.dali.setDaliTiming(timing);
            d.dali.setOperand(operand);
        };
    };
    const auto timing = [](std::uint8_t expected) {
        return [=](const TriggerActionData& d) { EXPECT_EQ(d.dali.timing(), expected); };
    };
    const auto panel = [](std::uint8_t deviceType) {
        return [=](TriggerActionData& d) {
            d.setType(ACTION_SET_WKR_CAPTION);
            d.device = RDKey(deviceType, 1);
            d.deviceVariable = 2;
        };
    };
    const auto deviceVariable = [](std::uint16_t expected) {
        return [=](const TriggerActionData& d) { EXPECT_EQ(d.deviceVariable, expected); };
    };
    const auto intensity = [](std::uint8_t kind, std::uint32_t target) {
        return [=](TriggerActionData& d) {
            d.setType(ACTION_SET_INTENSITY);
            d.targetKind = kind;
            d.target = target;
        };
    };
    const auto nothing = [](const TriggerActionData&) {};
    const Case cases[] = {
        {155, dali(3, 4, 0), timing(4), true, false},
        {156, dali(4, 4, 0), timing(4), false, false},
        {264, dali(10, 255, 0), timing(0), false, false},
        {265, dali(10, 255, 0), timing(255), false, false},
        {708, dali(2, 5, 3), timing(255), false, false},
        {708, dali(2, 5, 2), timing(5), false, false},
        {708, dali(2, 5, 20), timing(5), false, false},
        {709, dali(2, 5, 3), timing(5), false, false},
        {622, panel(111), deviceVariable(0xFFFF), false, false},
        {622, panel(116), deviceVariable(2), false, false},
        {623, panel(111), deviceVariable(2), false, false},
        {655, panel(112), deviceVariable(0xFFFF), false, false},
        {199, intensity(4, 3), nothing, false, true},
        {199, intensity(4, 1), nothing, false, false},
        {199, intensity(3, 3), nothing, false, false},
        {200, intensity(4, 3), nothing, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        shared.featureFlagA = false;
        shared.featureFlagB = false;
        TriggerActionData data;
        c.make(data);
        const Archive::ObjectId id = addAction(data);
        runStep(repairTriggerActions, c.version);
        SCOPED_TRACE(testing::Message() << "version " << c.version << " type " << data.type());
        c.check(actionData(id));
        EXPECT_EQ(shared.featureFlagA, c.flagA);
        EXPECT_EQ(shared.featureFlagB, c.flagB);
        TearDown();
    }
    SetUp();
}

TEST_F(ProjectSettingFixupsTest, EnqueueActionsFindTheirTriggerByNumber)
{
    TriggerActionData data = actionOfType(ACTION_ENQUEUE_TRIGGER);
    data.target = Archive::INVALID_OBJECT;
    const Archive::ObjectId known = addAction(data);
    const Archive::ObjectId unknown = addAction(data);
    legacy.actionTriggerNumbers = {{known, 4}, {unknown, 5}};
    shared.triggerIds = {{4, 9}};
    runStep(repairTriggerActions, 532);
    EXPECT_EQ(actionData(known).target, 9u);
    EXPECT_EQ(actionData(unknown).target, Archive::INVALID_OBJECT);
}

TEST_F(ProjectSettingFixupsTest, GuiFeatureDefaultsByVersion)
{
    struct Case
    {
        quint16 version;
        bool flagA;
        bool flagB;
        std::map<std::int32_t, std::int32_t> changed;
    };
    const Case cases[] = {
        {258, false, false, {{37, 1}, {43, 2}, {46, 2}, {49, 2}}},
        {373, false, false, {{43, 2}, {46, 2}, {49, 2}}},
        {520, false, false, {{46, 2}, {49, 2}}},
        {604, false, false, {{49, 2}}},
        {605, false, false, {}},
        {605, true, true, {{34, 2}, {35, 2}}},
        {189, false, false, {{32, 1}, {37, 1}, {43, 2}, {46, 2}, {49, 2}}},
    };
    for (const Case& c : cases) {
        SetUp();
        auto stored = Archive::ObjectPtr<GuiFeatures>::create();
        for (std::int32_t feature = 0; feature < GuiFeatureCount; ++feature)
            stored->setState(feature, GuiFeatures::Disabled);
        addCommitted(stored, GuiFeatures::singletonId);
        shared.featureFlagA = c.flagA;
        shared.featureFlagB = c.flagB;
        runStep(applyGuiFeatureDefaults, c.version);
        std::map<std::int32_t, std::int32_t> changed;
        for (const auto& entry : committed<GuiFeatures>(GuiFeatures::singletonId)->states())
            if (entry.second != GuiFeatures::Disabled)
                changed.emplace(entry.first, entry.second);
        EXPECT_EQ(changed, c.changed) << c.version;
        TearDown();
    }
    SetUp();
}

} // namespace
