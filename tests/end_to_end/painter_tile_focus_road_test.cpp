// The keyboard focus around the painter panel in the program as main builds it: a click on the
// plan, then "Add...", "Fixtures" and a fixture type's tile, which arms the type and closes the
// panel. The plan keeps the keyboard, so Space held down pans it as the plan's tip says, instead of
// the focus landing on the window's first button, where Space opens the main menu.
#include "program_road.h"

#include "support/new_project_fixture_types.h"

#include "widgets/fixture_library_view.h"
#include "widgets/fixture_library_widget.h"
#include "widgets/painter_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"

#include "appengine/tovik_app_engine.h"

#include "zelkor_widgets/popover_widget_action.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace EndToEnd;

TEST(PainterTileFocusRoad, ArmingATypeFromItsTileLeavesTheKeyboardWithThePlan)
{
    presetNewProjectFixtureTypes({rgbType()});
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    TovikAppEngine& engine = *run.app->engine();
    endWalkthrough(engine);
    TovikGui& window = *run.app->mainWindow();
    TovikPlanView* view = window.planView();
    window.resize(1280, 800);
    window.activateWindow();
    settle(200);

    // A click on the plan, as a person starts.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    settle();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus == view || view->isAncestorOf(focus)) << "the plan takes the keyboard";

    // "Add..." on the plan's tool bar, then the panel's "Fixtures" card, both clicked.
    QToolButton* add = nullptr;
    for (auto* button : window.findChildren<QToolButton*>())
        if (button->defaultAction() == window.addPopoverAction() && button->isVisible())
            add = button;
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton, Qt::NoModifier, add->rect().center());
    settle();
    PainterWidget* panel = window.painterPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(AppRun::waitUntil([&] { return panel->isVisible(); }, 3000));
    auto* fixtures = panel->findChild<QWidget*>(QStringLiteral("fixturePainterButton"));
    ASSERT_NE(fixtures, nullptr);
    QTest::mouseClick(fixtures, Qt::LeftButton, Qt::NoModifier, fixtures->rect().center());
    settle();
    FixtureLibraryView* tiles = panel->fixtureLibrary()->view();
    ASSERT_TRUE(AppRun::waitUntil([&] { return tiles->model()->rowCount() >= 1; }, 3000));
    QTest::mouseClick(tiles->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tiles->visualRect(tiles->model()->index(0, 0)).center());
    ASSERT_TRUE(AppRun::waitUntil([&] { return !panel->isVisible(); }, 3000))
        << "the tile closes the panel";

    focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // Fatal: a Space on the window's menu button would open its menu and wait in it.
    ASSERT_TRUE(focus == view || view->isAncestorOf(focus))
        << "the keyboard went to " << focus->metaObject()->className() << " "
        << focus->objectName().toStdString();
    QTest::keyClick(focus, Qt::Key_Space);
    settle();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "Space opened a menu";
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace
