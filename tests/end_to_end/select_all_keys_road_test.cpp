// Ctrl+A in the program as main builds it: on the plan it selects the plan's fixtures, and in the
// browser's scene list, which selects several rows, it selects every scene of the list rather
// than the plan's fixtures (each space's "Off" scene is a row of the list too).
#include "program_road.h"

#include "browser/browser.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"

#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QTest>

#include <gtest/gtest.h>

using namespace EndToEnd;

namespace {

constexpr Archive::ArrayId fixtureInstanceArray = 4;
constexpr Archive::ArrayId sceneArray = 48;

TEST(SelectAllKeysRoad, CtrlAInTheSceneListSelectsItsScenesAndOnThePlanTheFixtures)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ProgramRoad road(run);
    std::uint32_t space = 0;
    ASSERT_EQ(road.openSpaceWithFixtures(dimmerType(), 2, space).size(), 2u);
    for (int scene = 0; scene < 2; ++scene) {
        ASSERT_NE(road.createScene(0, space), Archive::INVALID_OBJECT);
        ASSERT_TRUE(road.commitEdit());
    }
    TovikGui& window = *run.app->mainWindow();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    TovikSelectionManager& selection = *engineSelectionManager(road.engine());

    auto* shownBrowser = qobject_cast<Browser*>(window.browser());
    ASSERT_NE(shownBrowser, nullptr);
    Browser& browser = *shownBrowser;
    browser.show();
    browser.tileAction(Browser::ScenesTile)->trigger();
    QAbstractItemView* scenes = browser.tileView(Browser::ScenesTile);
    ASSERT_TRUE(AppRun::waitUntil([scenes] {
        return scenes->isVisible() && scenes->model()->rowCount(scenes->rootIndex()) >= 2;
    }));
    const int rows = scenes->model()->rowCount(scenes->rootIndex());
    const QModelIndex first = scenes->model()->index(0, 0, scenes->rootIndex());
    QTest::mouseClick(scenes->viewport(), Qt::LeftButton, {}, scenes->visualRect(first).center());
    ASSERT_TRUE(AppRun::waitUntil([&] { return selection.selection(sceneArray).count() == 1; }));
    ASSERT_EQ(QApplication::focusWidget(), scenes);

    QTest::keyClick(scenes, Qt::Key_A, Qt::ControlModifier);
    settle();
    EXPECT_EQ(scenes->selectionModel()->selectedRows().size(), rows);
    EXPECT_EQ(selection.selection(sceneArray).count(), std::size_t(rows));
    EXPECT_EQ(selection.selection(fixtureInstanceArray).count(), 0u);

    // On the plan the key still selects every fixture there.
    TovikPlanView* plan = window.planView();
    plan->setFocus();
    settle();
    QTest::keyClick(plan, Qt::Key_A, Qt::ControlModifier);
    settle();
    EXPECT_EQ(selection.selection(fixtureInstanceArray).count(), 2u);
    EXPECT_EQ(selection.selection(sceneArray).count(), 0u);

    run.app->setProjectModified(false);
    run.app->closeCurrentProject();
}

} // namespace
