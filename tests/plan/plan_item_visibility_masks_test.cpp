// The canvas's visibility masks in a real engine: the rows and their check states, the stored
// choice in the project, the overrides of the painter and editor states, and the item stores
// following the current masks.
#include "fake_scene_editor.h"
#include "plan_scene_test.h"

#include "plan/plan_item_visibility_masks.h"
#include "plan/tovik_plan_fixture_item.h"
#include "plan/tovik_plan_scene_item.h"
#include "plan/tovik_plan_space_item.h"
#include "plan/tovik_plan_station_item.h"

#include "appengine/fixture_painter_state.h"
#include "appengine/flush_queued_calls.h"
#include "appengine/scene_editor_state.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"

#include "model/plan_item_mask_state.h"

#include <QSignalSpy>

namespace TovikPlanSceneTest {

namespace {

constexpr int fixturesRow = 0;
constexpr int devicesRow = 1;
constexpr int scenesRow = 2;
constexpr int spacesRow = 3;
constexpr int backgroundRow = 4;

} // namespace

class PlanItemMaskTest : public PlanSceneTest
{
protected:
    void registerServices() override
    {
        PlanSceneTest::registerServices();
        registerFakeSceneEditor(sceneEditor);
    }

    PlanItemVisibilityMasks& masks() { return *enginePlanItemVisibilityMasks(*engine); }

    void activateAll() { activateWatched(); }

    Qt::CheckState checkState(int row)
    {
        return masks().data(masks().index(row), Qt::CheckStateRole).value<Qt::CheckState>();
    }
    bool enabled(int row) { return masks().flags(masks().index(row)) & Qt::ItemIsEnabled; }
    bool setChecked(int row, const QVariant& value)
    {
        return masks().setData(masks().index(row), value, Qt::CheckStateRole);
    }
    std::set<std::uint32_t> storedHidden()
    {
        return Archive::ConstObjectPtr<PlanItemMaskState>::find(14)->hiddenKinds();
    }

    template <class Event> void post()
    {
        engine->stateMachine().postEvent(new Event);
        flushQueuedCalls(&engine->stateMachine());
    }

    // Two instances of two fixtures: one in space 1, one in space 2 (inside space 1), and a
    // third fixture in the root space; a second space at the top level for the Scenes row.
    void buildFixtures()
    {
        edit([this] {
            inner = addInstance(addFixture(QStringLiteral("A")), 2, QPointF(10, 10));
            outer = addInstance(addFixture(QStringLiteral("B")), 1, QPointF(300, 300));
            root = addInstance(addFixture(QStringLiteral("C")), 0, QPointF(900, 700));
        });
    }

    FakeSceneEditor* sceneEditor = nullptr;
    Archive::ObjectId inner = 0, outer = 0, root = 0;
};

TEST_F(PlanItemMaskTest, RowsNameTheKindsAndAreDisabledWithoutAProject)
{
    const std::pair<int, const char*> rows[] = {{fixturesRow, "Fixtures"},
                                                {devicesRow, "Devices"},
                                                {scenesRow, "Scenes"},
                                                {spacesRow, "Spaces"},
                                                {backgroundRow, "Background"}};
    ASSERT_EQ(masks().rowCount(), 5);
    for (const auto& [row, text] : rows)
        EXPECT_EQ(masks().data(masks().index(row), Qt::DisplayRole).toString(),
                  QString::fromLatin1(text));
    EXPECT_FALSE(masks().data(masks().index(5), Qt::DisplayRole).isValid());

    // The test's project database is the default one; without it no row is usable.
    closeProject(project);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(checkState(row), Qt::Unchecked) << row;
        EXPECT_FALSE(enabled(row)) << row;
    }
    for (const Archive::ArrayId arrayId : {4u, 50u, 48u, 45u, 51u})
        EXPECT_EQ(masks().itemMask(arrayId), &masks().allVisibleMask());
    EXPECT_EQ(masks().itemMask(3), nullptr);
    EXPECT_FALSE(masks().isAnyArrayHidden());
}

TEST_F(PlanItemMaskTest, RowsWithoutEnoughObjectsAreDisabledAndUnchecked)
{
    // Three spaces, one shown scene: Scenes (2 of them, one Off) <= spaces.
    buildProject();
    buildFixtures();
    activateAll();
    EXPECT_EQ(checkState(fixturesRow), Qt::Checked);
    EXPECT_TRUE(enabled(fixturesRow));
    EXPECT_EQ(checkState(devicesRow), Qt::Checked);
    EXPECT_EQ(checkState(spacesRow), Qt::Checked);
    EXPECT_EQ(checkState(scenesRow), Qt::Unchecked);
    EXPECT_FALSE(enabled(scenesRow));
    EXPECT_EQ(checkState(backgroundRow), Qt::Unchecked) << "no background images";
    EXPECT_FALSE(enabled(backgroundRow));

    // Four shown scenes against three spaces: the row is usable.
    edit([] {
        addScene(2, Scene::Static, SpaceLocation(1, QPointF(30, 30)));
        addScene(3, Scene::Dynamic, SpaceLocation(1, QPointF(40, 40)));
    });
    EXPECT_EQ(checkState(scenesRow), Qt::Checked);
    EXPECT_TRUE(enabled(scenesRow));
}

TEST_F(PlanItemMaskTest, AProjectWithOneSpaceAndNoStationsDisablesThoseRows)
{
    edit([] {
        addSpace(0, Archive::INVALID_OBJECT, {}, QRectF(0, 0, 1000, 800), 0);
        Archive::ObjectPtr<PlanItemMaskState>::edit(14)->setHiddenKinds({4});
    });
    activateAll();
    for (const int row : {fixturesRow, devicesRow, scenesRow, spacesRow}) {
        EXPECT_EQ(checkState(row), Qt::Unchecked) << row;
        EXPECT_FALSE(enabled(row)) << row;
    }
}

TEST_F(PlanItemMaskTest, TogglingARowStoresTheChoiceOutsideTheUndoHistoryAndHidesTheItems)
{
    buildProject();
    buildFixtures();
    activateAll();
    QSignalSpy kinds(&masks(), &PlanItemVisibilityMasks::itemMaskChanged);
    QSignalSpy rows(&masks(), &QAbstractItemModel::dataChanged);

    ASSERT_TRUE(setChecked(fixturesRow, Qt::Unchecked));
    EXPECT_EQ(storedHidden(), std::set<std::uint32_t>{4});
    EXPECT_EQ(checkState(fixturesRow), Qt::Unchecked);
    EXPECT_EQ(masks().itemMask(4), &masks().noneVisibleMask());
    EXPECT_TRUE(masks().isAnyArrayHidden());
    ASSERT_EQ(kinds.count(), 1);
    EXPECT_EQ(kinds.at(0).at(0).value<Archive::ArrayId>(), 4u);
    EXPECT_EQ(rows.count(), 1);
    EXPECT_FALSE(scene().fixtureItem(inner)->isVisible());
    EXPECT_TRUE(scene().spaceItem(1)->isVisible());

    // A second unchecking changes nothing stored; checking restores the set.
    ASSERT_TRUE(setChecked(fixturesRow, int(Qt::Unchecked)));
    ASSERT_TRUE(setChecked(devicesRow, Qt::Unchecked));
    EXPECT_EQ(storedHidden(), (std::set<std::uint32_t>{4, 50}));
    EXPECT_FALSE(scene().stationItem(0)->isVisible());
    ASSERT_TRUE(setChecked(fixturesRow, Qt::Checked));
    ASSERT_TRUE(setChecked(devicesRow, QVariant(2)));
    EXPECT_TRUE(storedHidden().empty());
    EXPECT_TRUE(scene().fixtureItem(inner)->isVisible());
    EXPECT_TRUE(scene().stationItem(0)->isVisible());
    EXPECT_FALSE(masks().isAnyArrayHidden());

    // A value that is no check state hides; a role other than the check state does nothing.
    ASSERT_TRUE(setChecked(spacesRow, QStringLiteral("shown")));
    EXPECT_EQ(storedHidden(), std::set<std::uint32_t>{45});
    EXPECT_FALSE(masks().setData(masks().index(spacesRow), Qt::Checked, Qt::DisplayRole));
    EXPECT_FALSE(masks().setData(masks().index(7), Qt::Checked, Qt::CheckStateRole));

    // A new item takes the current mask; closing the project shows every kind again.
    ASSERT_TRUE(setChecked(fixturesRow, Qt::Unchecked));
    Archive::ObjectId added = 0;
    edit([&] { added = addInstance(addFixture(QStringLiteral("D")), 1, QPointF(20, 300)); });
    EXPECT_FALSE(scene().fixtureItem(added)->isVisible());
    deactivate();
    EXPECT_FALSE(masks().isAnyArrayHidden());
}

TEST_F(PlanItemMaskTest, TheStoredChoiceIsLoadedAtActivation)
{
    buildProject();
    buildFixtures();
    edit([] { Archive::ObjectPtr<PlanItemMaskState>::edit(14)->setHiddenKinds({50, 45}); });
    activateAll();
    EXPECT_EQ(checkState(devicesRow), Qt::Unchecked);
    EXPECT_EQ(checkState(spacesRow), Qt::Unchecked);
    EXPECT_EQ(checkState(fixturesRow), Qt::Checked);
    EXPECT_FALSE(scene().stationItem(0)->isVisible());
    EXPECT_FALSE(scene().spaceItem(0)->isVisible());
    EXPECT_TRUE(scene().fixtureItem(root)->isVisible());
}

TEST_F(PlanItemMaskTest, WithoutAStoredStateEveryKindShowsAndTogglesFail)
{
    buildProject();
    edit([] {
        Archive::removeObject(35, Archive::ConstObjectPtr<PlanItemMaskState>::findCurrent(14));
    });
    activateAll();
    EXPECT_FALSE(masks().isAnyArrayHidden());
    EXPECT_EQ(checkState(devicesRow), Qt::Checked);
    QSignalSpy rows(&masks(), &QAbstractItemModel::dataChanged);
    EXPECT_FALSE(setChecked(devicesRow, Qt::Unchecked));
    EXPECT_EQ(rows.count(), 0);
    EXPECT_EQ(checkState(devicesRow), Qt::Checked);
    EXPECT_FALSE(PlanItemVisibilityMasks::commitArrayVisibility(4, false));
}

TEST_F(PlanItemMaskTest, PaintersShowTheirKindsWhileTheUserHidesThem)
{
    buildProject();
    buildFixtures();
    activateAll();
    ASSERT_TRUE(setChecked(fixturesRow, Qt::Unchecked));
    ASSERT_TRUE(setChecked(spacesRow, Qt::Unchecked));
    ASSERT_TRUE(masks().isAnyArrayHidden());

    post<ActivateFixturePainterEvent>();
    ASSERT_TRUE(engine->stateMachine().fixturePainter()->active());
    EXPECT_FALSE(masks().isAnyArrayHidden()) << "every hidden kind is overridden";
    for (const int row : {fixturesRow, spacesRow}) {
        EXPECT_EQ(checkState(row), Qt::Checked) << row;
        EXPECT_FALSE(enabled(row)) << row;
    }
    EXPECT_TRUE(scene().fixtureItem(inner)->isVisible());
    EXPECT_TRUE(scene().spaceItem(1)->isVisible());
    EXPECT_TRUE(enabled(devicesRow));

    post<DeactivateFixturePainterEvent>();
    EXPECT_EQ(checkState(fixturesRow), Qt::Unchecked);
    EXPECT_TRUE(enabled(fixturesRow));
    EXPECT_FALSE(scene().fixtureItem(inner)->isVisible());
    EXPECT_TRUE(masks().isAnyArrayHidden());
}

TEST_F(PlanItemMaskTest, TheSceneEditorShowsTheFixturesOfTheEditedScenesSpace)
{
    buildProject();
    buildFixtures();
    edit([] { addScene(5, Scene::Static, SpaceLocation(2, QPointF(5, 5))); });
    activateAll();

    // Fixtures shown: the editor shows them all.
    post<ActivateSceneEditorEvent>();
    ASSERT_TRUE(engine->stateMachine().sceneEditor()->active());
    EXPECT_EQ(masks().itemMask(4), &masks().allVisibleMask());
    post<DeactivateSceneEditorEvent>();

    ASSERT_TRUE(setChecked(fixturesRow, Qt::Unchecked));
    sceneEditor->setCurrentScene(0);
    post<ActivateSceneEditorEvent>();
    EXPECT_EQ(masks().itemMask(4), &masks().sceneEditorMask());
    struct Shown
    {
        Archive::ObjectId scene;
        bool inner, outer, root;
    };
    // Scene 0 lies in space 1 (with space 2 below it), scene 5 in space 2; none shows nothing.
    for (const Shown& c : {Shown{0, true, true, false}, Shown{5, true, false, false},
                           Shown{Archive::INVALID_OBJECT, false, false, false}}) {
        sceneEditor->setCurrentScene(int(c.scene));
        EXPECT_EQ(scene().fixtureItem(inner)->isVisible(), c.inner) << c.scene;
        EXPECT_EQ(scene().fixtureItem(outer)->isVisible(), c.outer) << c.scene;
        EXPECT_EQ(scene().fixtureItem(root)->isVisible(), c.root) << c.scene;
    }
    post<DeactivateSceneEditorEvent>();
    EXPECT_EQ(masks().itemMask(4), &masks().noneVisibleMask());
}

TEST_F(PlanItemMaskTest, TheScopeMaskHidesMissingInstancesAndFixturesBeyondItsSize)
{
    buildProject();
    buildFixtures();
    activateAll();
    FixtureInScopeItemMask& mask = masks().sceneEditorMask();
    QSignalSpy changed(&mask, &PlanItemMask::maskChanged);
    mask.setScope(0, 2);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(mask.isVisible(root));
    EXPECT_TRUE(mask.isVisible(inner)) << "mode 2 takes the sub-spaces";
    EXPECT_FALSE(mask.isVisible(3999)) << "no such instance";
    mask.setScope(Archive::INVALID_OBJECT, 0);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(mask.isVisible(root));
}

} // namespace TovikPlanSceneTest
