// The view-state, look and timeline steps of the project fix-ups over test-built older projects:
// the split of the old interface state, the palette reset, the clean-up of stale tabs and
// entries, static-scene looks and DALI values, and the DALI keys of timeline targets.
#include "fixup_test_project.h"

#include "project/fixup_steps.h"
#include "project/new_project_defaults.h"

#include "model/fixture_element.h"
#include "model/function.h"
#include "model/hue_table.h"
#include "model/layout.h"
#include "model/pixel_matrix.h"
#include "model/programming/colour_data_state.h"
#include "model/programming/export_wizard_state.h"
#include "model/programming/interface_manager_state.h"
#include "model/programming/layout_manager_state.h"
#include "model/programming/lkel.h"
#include "model/programming/pixel_matrix_view_state.h"
#include "model/programming/report_widget_state.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_view_state.h"
#include "model/programming/user_interface_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

PlanTransformData planAt(double x, double y, bool hasPosition = false)
{
    PlanTransformData plan;
    plan.position = QPointF(x, y);
    plan.hasPosition = hasPosition;
    return plan;
}

class ViewStateFixupsTest : public FixupStepTest
{
protected:
    template <class T> void addViewState()
    {
        addCommitted(Archive::ObjectPtr<T>::create(), T::singletonId);
    }
    template <class T> Archive::ConstObjectPtr<T> viewState()
    {
        return committed<T>(T::singletonId);
    }
    Lkel lkel(std::uint16_t elementId, std::uint8_t type, std::uint8_t paramIndex)
    {
        Lkel element;
        element.setElementId(elementId);
        element.setType(type);
        element.setParamIndex(paramIndex);
        return element;
    }
};

TEST_F(ViewStateFixupsTest, TheOldInterfaceStateIsSplitIntoTheViewStates)
{
    const Archive::ObjectId videoLayout = addCommitted(Archive::ObjectPtr<Layout>::create());
    const Archive::ObjectId plainLayout = addCommitted(Archive::ObjectPtr<Layout>::create());
    shared.videoControllerLayouts.set(videoLayout);
    addViewState<ColourDataState>();
    addViewState<LayoutManagerState>();
    addViewState<ReportWidgetState>();
    addViewState<ExportWizardState>();
    auto old = Archive::ObjectPtr<UserInterfaceState>::create();
    old->legacyColours = {1, 2};
    old->paletteColours = {3};
    old->layoutTabs = {{plainLayout, videoLayout}, videoLayout};
    old->layoutPlans = {{videoLayout, planAt(4, 5, true)}, {plainLayout, planAt(1, 2)}};
    old->reportSettings = {{{7, {8, 9}}}};
    old->exportSelections = {{1, {QStringLiteral("a")}}};
    addCommitted(old, UserInterfaceState::singletonId);
    runStep(fixupViewStates, 66);

    EXPECT_FALSE(committed<UserInterfaceState>(UserInterfaceState::singletonId));
    EXPECT_EQ(viewState<ColourDataState>()->legacyColours(), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(viewState<ColourDataState>()->paletteColours(), (std::vector<std::uint32_t>{3}));
    const auto layouts = viewState<LayoutManagerState>();
    EXPECT_EQ(layouts->tabs(), (std::vector<std::uint32_t>{plainLayout, videoLayout}));
    EXPECT_EQ(layouts->currentTab(), videoLayout);
    // Plans of layouts that became spaces are scaled with them.
    EXPECT_EQ(layouts->planTransforms(),
              (AbstractPlanState::PlanTransforms{{videoLayout, planAt(4, 5, true)},
                                                 {plainLayout, planAt(10, 20, true)}}));
    EXPECT_EQ(viewState<ReportWidgetState>()->reportSettings(), old->reportSettings);
    EXPECT_EQ(viewState<ExportWizardState>()->selections(), old->exportSelections);
}

TEST_F(ViewStateFixupsTest, PaletteIsResetFrom67To550)
{
    for (const quint16 version : {quint16(67), quint16(550), quint16(551)}) {
        SetUp();
        auto colours = Archive::ObjectPtr<ColourDataState>::create();
        colours->setLegacyColours({1});
        colours->setPaletteColours({2});
        addCommitted(colours, ColourDataState::singletonId);
        runStep(fixupViewStates, version);
        const auto fixed = viewState<ColourDataState>();
        if (version <= 550) {
            EXPECT_EQ(fixed->paletteColours(), defaultPaletteColours()) << version;
            EXPECT_EQ(fixed->paletteColours().size(), 13u);
            EXPECT_TRUE(fixed->legacyColours().empty()) << version;
        } else {
            EXPECT_EQ(fixed->paletteColours(), (std::vector<std::uint32_t>{2}));
            EXPECT_EQ(fixed->legacyColours(), (std::vector<std::uint32_t>{1}));
        }
        TearDown();
    }
    SetUp();
}

TEST_F(ViewStateFixupsTest, StaleTabsAndEntriesGoAtEveryVersion)
{
    const Archive::ObjectId layout = addCommitted(Archive::ObjectPtr<Layout>::create());
    const Archive::ObjectId matrix = addCommitted(Archive::ObjectPtr<PixelMatrix>::create());
    auto timeline = Archive::ObjectPtr<Timeline>::create();
    const Archive::ObjectId timelineId = addCommitted(timeline);

    auto layouts = Archive::ObjectPtr<LayoutManagerState>::create();
    layouts->setTabs({layout, 25});
    layouts->setCurrentTab(25);
    layouts->setPlanTransforms({{layout, planAt(1, 1)}, {25, planAt(2, 2)}});
    addCommitted(layouts, LayoutManagerState::singletonId);
    auto matrices = Archive::ObjectPtr<PixelMatrixViewState>::create();
    matrices->setPlanTransforms({{matrix, planAt(3, 3)}, {1700, planAt(4, 4)}});
    addCommitted(matrices, PixelMatrixViewState::singletonId);
    auto timelines = Archive::ObjectPtr<TimelineViewState>::create();
    timelines->setTimelineTransform(timelineId, TimelineTransformData());
    timelines->setTimelineTransform(300, TimelineTransformData());
    timelines->setKindList({5, 3, 5});
    addCommitted(timelines, TimelineViewState::singletonId);
    runStep(fixupViewStates, 738);

    EXPECT_EQ(viewState<LayoutManagerState>()->tabs(), (std::vector<std::uint32_t>{layout}));
    EXPECT_EQ(viewState<LayoutManagerState>()->currentTab(), layout);
    EXPECT_EQ(viewState<LayoutManagerState>()->planTransforms(),
              (AbstractPlanState::PlanTransforms{{layout, planAt(1, 1)}}));
    EXPECT_EQ(viewState<PixelMatrixViewState>()->planTransforms(),
              (AbstractPlanState::PlanTransforms{{matrix, planAt(3, 3)}}));
    EXPECT_EQ(viewState<TimelineViewState>()->timelineTransforms().size(), 1u);
    EXPECT_EQ(viewState<TimelineViewState>()->timelineTransforms().count(timelineId), 1u);
    // Kinds are only cleaned up to 199.
    EXPECT_EQ(viewState<TimelineViewState>()->kindList(), (std::vector<std::int32_t>{5, 3, 5}));
}

TEST_F(ViewStateFixupsTest, OldTimelineKindsAndNewInterfaceIds)
{
    struct Case
    {
        quint16 version;
        std::vector<std::int32_t> kinds;
        bool idsKept;
    };
    for (const Case& c :
         {Case{199, {3}, false}, Case{200, {5, 3, 5}, false}, Case{268, {5, 3, 5}, true}}) {
        SetUp();
        auto timelines = Archive::ObjectPtr<TimelineViewState>::create();
        timelines->setKindList({5, 3, 5});
        addCommitted(timelines, TimelineViewState::singletonId);
        auto interfaces = Archive::ObjectPtr<InterfaceManagerState>::create();
        interfaces->newInterfaceData().ids = {1, 2};
        addCommitted(interfaces, InterfaceManagerState::singletonId);
        runStep(fixupViewStates, c.version);
        EXPECT_EQ(viewState<TimelineViewState>()->kindList(), c.kinds) << c.version;
        EXPECT_EQ(viewState<InterfaceManagerState>()->newInterfaceData().ids.empty(), !c.idsKept)
            << c.version;
        TearDown();
    }
    SetUp();
}

TEST_F(ViewStateFixupsTest, StaticSceneLooksLoseVanishedElementsAndMarkHueEffects)
{
    auto effect = Archive::ObjectPtr<Function>::create(QStringLiteral("Effect"), 0x80);
    addCommitted(effect, 30);
    addCommitted(Archive::ObjectPtr<Function>::create(QStringLiteral("Plain"), 0x01), 31);
    auto hueModel = Archive::ObjectPtr<FixtureModel>::create();
    hueModel->setElements(std::vector<FixtureModelElement>(1));
    hueModel->setHueTables({HueTable()});
    const Archive::ObjectId hueModelId = addCommitted(hueModel);
    const Archive::ObjectId plainModelId = addFixtureModel(1);
    const std::uint32_t hueElement =
        committed<Fixture>(addFixture(hueModelId))->elementIds().front();
    const std::uint32_t plainElement =
        committed<Fixture>(addFixture(plainModelId))->elementIds().front();

    Look look;
    look.lkels = {lkel(std::uint16_t(hueElement), LKEL_LEVEL, 30),
                  lkel(std::uint16_t(hueElement), LKEL_RELEASE, 30),
                  lkel(std::uint16_t(hueElement), LKEL_LEVEL, 31),
                  lkel(std::uint16_t(plainElement), LKEL_LEVEL, 30), lkel(3000, LKEL_LEVEL, 30)};
    auto scene = Archive::ObjectPtr<StaticScene>::create();
    scene->setLook(look);
    const Archive::ObjectId sceneId = addCommitted(scene);
    runStep(rebuildStaticSceneLooks, 261);

    std::vector<Lkel> expected(look.lkels.begin(), look.lkels.begin() + 4);
    expected[0].setFxFlags(0x10);
    EXPECT_EQ(committed<StaticScene>(sceneId)->look().lkels, expected);
}

TEST_F(ViewStateFixupsTest, StaticScenesTakeTheDaliValuesOfTheirDaliFixtures)
{
    const Archive::ObjectId model = addFixtureModel(2);
    const Archive::ObjectId dali = addFixture(model);
    const Archive::ObjectId plain = addFixture(model);
    shared.daliFixtures.set(dali);
    DaliEl level;
    level.set(0, 200);
    DaliEl other;
    other.set(0, 10);
    const Archive::ObjectId sceneId = addCommitted(Archive::ObjectPtr<StaticScene>::create());
    // Fixture ids beyond the fixture array count as unmarked; a vanished scene is skipped.
    legacy.staticSceneDaliValues = {{sceneId, {{dali, level}, {plain, other}, {2500, other}}},
                                    {400, {{dali, level}}}};
    runStep(restoreStaticSceneDaliValues, 501);

    const std::map<std::uint32_t, DaliEl> expected = {
        {committed<Fixture>(dali)->elementIds().front(), level}};
    EXPECT_EQ(committed<StaticScene>(sceneId)->look().daliEls, expected);
}

TEST_F(ViewStateFixupsTest, DaliTargetsOfOldTimelinesTakeTheFixturesDeviceType)
{
    auto fixture = Archive::ObjectPtr<Fixture>::create();
    fixture->setDaliType(0);
    addCommitted(fixture, 9);
    std::uint32_t elementId = 0;
    const Archive::ObjectId timelineId =
        addTimelineWithTargets({FixOrGroupKey::daliFixture(9, 255)}, &elementId);
    reportTimelines = true;
    runStep(fixupTimelineTargets, 149);

    EXPECT_EQ(committed<Timeline>(timelineId)->getElement(elementId).linkedRows,
              (std::set<FixOrGroupKey>{FixOrGroupKey::daliFixture(9, 0)}));
    ASSERT_EQ(timelineChanges.count(timelineId), 1u);
    EXPECT_FALSE(timelineChanges[timelineId].empty());
}

TEST_F(ViewStateFixupsTest, TimelineTargetsByVersion)
{
    struct Case
    {
        quint16 version;
        std::uint8_t contentTarget;
        bool flagB;
        std::uint8_t daliType;
    };
    for (const Case& c : {Case{150, 4, true, 255}, Case{199, 1, false, 255},
                          Case{200, 4, false, 255}, Case{149, 7, true, 3}}) {
        SetUp();
        shared.featureFlagB = false;
        auto fixture = Archive::ObjectPtr<Fixture>::create();
        fixture->setDaliType(3);
        addCommitted(fixture, 5);
        std::uint32_t elementId = 0;
        const Archive::ObjectId timelineId = addTimelineWithTargets(
            {FixOrGroupKey::daliFixture(5, 255),
             FixOrGroupKey::fromValue(13u | (std::uint64_t(2) << 16) |
                                      (std::uint64_t(c.contentTarget) << 24))},
            &elementId);
        runStep(fixupTimelineTargets, c.version);

        EXPECT_EQ(shared.featureFlagB, c.flagB) << c.version;
        const auto& targets = committed<Timeline>(timelineId)->getElement(elementId).linkedRows;
        EXPECT_EQ(targets.count(FixOrGroupKey::daliFixture(5, c.daliType)), 1u) << c.version;
        // Without a report nothing is recorded.
        EXPECT_TRUE(timelineChanges.empty());
        TearDown();
    }
    SetUp();
}

} // namespace
